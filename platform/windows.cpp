// Windows: making, showing, focus, titles, the cursor and display settings,
// and the messages a window hears on the way, in the platform's order.
#include <algorithm>

#include "platform/window_state.h"

namespace platform {

// Every live window is listed here, and an HWND is just its Window pointer, which counts only
// while it is in this list.
std::vector<Window*> windows;
HWND focus = nullptr;
bool display_changed = false;

namespace {

// The cursor shows while this count is at least 0, so one ShowCursor(FALSE) from the start hides
// it at -1.
int cursor_count = 0;

bool make_surface(Window* w) {
    // A pop-up asks for full screen only while a display mode is in force, and the format goes
    // along only once a pixel format number is set.
    SurfaceRequest wanted{w->title.c_str(), w->client_width, w->client_height, (w->style & WS_POPUP) != 0,
                     (w->style & WS_POPUP) && display_changed, w->pixel_format ? &w->format : nullptr};
    w->surface = surface_create(wanted);
    return w->surface != nullptr;
}

}  // namespace

Window* window_from(HWND handle) {
    Window* w = reinterpret_cast<Window*>(handle);
    // A stale or foreign handle gives null instead of being dereferenced.
    return std::find(windows.begin(), windows.end(), w) != windows.end() ? w : nullptr;
}

HWND handle_of(Window* window) { return reinterpret_cast<HWND>(window); }

Window* window_of(HDC dc) {
    for (Window* w : windows)
        if (dc && reinterpret_cast<HDC>(&w->dc) == dc) return w;
    return nullptr;
}

Window* window_on(Surface* surface) {
    for (Window* w : windows)
        if (surface && w->surface == surface) return w;
    if (surface) return nullptr;
    if (Window* w = window_from(focus)) return w;
    return windows.empty() ? nullptr : windows.front();
}

LRESULT send_message(Window* window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The call is synchronous: the procedure runs and returns before the caller continues.
    return window->proc(handle_of(window), message, wParam, lParam);
}

void restore_display_mode() {
    for (Window* w : windows)
        if (w->surface) surface_leave_fullscreen(w->surface);
    display_mode_restored();
}

bool class_in_use(const char* name) {
    for (Window* w : windows)
        if (w->class_name == name) return true;
    return false;
}

// A window whose pixel format is set has its surface made again with it.
bool set_window_format(Window* w, const PixelFormat& format, int index) {
    if (w->surface) surface_destroy(w->surface);  // shown before its format was set
    w->surface = nullptr;
    w->format = format;
    w->pixel_format = index;
    if (!make_surface(w)) {
        // On failure the window is left with no surface and no format, so a later ShowWindow makes
        // a surface without one.
        w->pixel_format = 0;
        return false;
    }
    // A window already shown has its new surface shown at once.
    if (w->shown) surface_show(w->surface);
    return true;
}

}  // namespace platform

using namespace platform;

HWND CreateWindowExA(DWORD, LPCSTR className, LPCSTR windowName, DWORD style, int, int, int width, int height, HWND,
                     HMENU, HINSTANCE, LPVOID) {
    if (step_fails(kCreateWindow)) return nullptr;
    const WNDCLASSA* wc = className ? find_class(className) : nullptr;
    // The window system is brought up at each creation, not only the first.
    if (!wc || !window_system_up()) return nullptr;
    int left, top, right, bottom;
    frame_insets(style, left, top, right, bottom);
    Window* w = new Window();
    w->proc = wc->lpfnWndProc;
    w->class_name = className;
    w->title = windowName ? windowName : "";
    w->style = style;
    // The client size is the outer size less the frame: 648x503 with a thick frame and caption
    // gives 640x476, and never less than 1.
    w->client_width = std::max(1, width - left - right);
    w->client_height = std::max(1, height - top - bottom);
    w->dc.window = w;
    windows.push_back(w);
    record("window " + std::to_string(w->client_width) + "x" + std::to_string(w->client_height) +
           ((style & WS_POPUP) ? " popup" : " overlapped"));
    if (style & WS_POPUP) {
        // A pop-up window learns its size while it is being created, before
        // CreateWindowExA returns (an overlapped one at its first show).
        w->reported_width = w->client_width;
        w->reported_height = w->client_height;
        // The procedure gets WM_SIZE with a handle the caller has not received yet.
        send_message(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->client_width, w->client_height));
    }
    return handle_of(w);
}

BOOL DestroyWindow(HWND handle) {
    Window* w = window_from(handle);
    if (step_fails(kDestroyWindow) || !w) return FALSE;
    // Focus is dropped so GetFocus and window_on stop naming the destroyed window.
    if (focus == handle) focus = nullptr;
    if (w->surface) surface_destroy(w->surface);
    windows.erase(std::find(windows.begin(), windows.end(), w));
    delete w;
    record("destroy");
    return TRUE;
}

// The show command is ignored, and the result is whether the window was already shown, so FALSE at
// the first call.
BOOL ShowWindow(HWND handle, int) {
    Window* w = window_from(handle);
    if (!w) return FALSE;
    bool was_shown = w->shown;
    // A window without a format gets its surface here, at its first show.
    if (!w->surface && !make_surface(w)) return FALSE;
    surface_show(w->surface);
    w->shown = true;
    if (!was_shown) {
        // Showing activates the window, and gives an overlapped window its
        // first size; both are sent to the window procedure before ShowWindow
        // returns, activation first.
        w->reported_active = WA_ACTIVE;
        send_message(w, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), 0);
        // A pop-up was sized at creation, so only an overlapped window gets WM_SIZE here.
        if (w->reported_width < 0) {  // not sized yet
            w->reported_width = w->client_width;
            w->reported_height = w->client_height;
            send_message(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->client_width, w->client_height));
        }
    }
    return was_shown;
}

BOOL SetForegroundWindow(HWND handle) {
    Window* w = window_from(handle);
    if (!w) return FALSE;
    if (w->surface) surface_raise(w->surface);
    return TRUE;
}

HWND SetFocus(HWND handle) {
    HWND previous = focus;
    // A handle that names no window leaves focus as it was, yet the previous focus is still
    // returned.
    if (window_from(handle)) focus = handle;
    return previous;
}

HWND GetFocus(void) { return window_from(focus) ? focus : nullptr; }

BOOL SetWindowTextA(HWND handle, LPCSTR text) {
    Window* w = window_from(handle);
    if (!w) return FALSE;
    std::string title = text ? text : "";
    // The title is always stored, but the surface is told only when it changes.
    if (title != w->title) surface_set_title(w->surface, title.c_str());
    w->title = title;
    record("title " + title);
    return TRUE;
}

int ShowCursor(BOOL show) {
    cursor_count += show ? 1 : -1;
    platform::show_cursor(cursor_count >= 0);
    record("cursor " + std::to_string(cursor_count));
    return cursor_count;
}

LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags) {
    // A null mode gives back the desktop's mode and always succeeds; it is recorded only when a
    // mode was in force.
    if (!mode) {
        restore_display_mode();
        if (display_changed) record("display restore");
        display_changed = false;
        return DISP_CHANGE_SUCCESSFUL;
    }
    if (step_fails(kChangeDisplaySettings)) return DISP_CHANGE_BADMODE;
    // Only a full-screen request with a DEVMODEA of the right size is taken.
    if (!(flags & CDS_FULLSCREEN) || mode->dmSize != sizeof(DEVMODEA)) return DISP_CHANGE_FAILED;
    if (!window_system_up()) return DISP_CHANGE_FAILED;
    int width = (int)mode->dmPelsWidth, height = (int)mode->dmPelsHeight, bits = (int)mode->dmBitsPerPel;
    // Colour depth over 32 or a size that is zero or less is a bad mode; a depth of 0 passes.
    if (bits > 32 || width <= 0 || height <= 0) return DISP_CHANGE_BADMODE;
    LONG result = display_mode_set(width, height, bits);
    if (result != DISP_CHANGE_SUCCESSFUL) return result;
    // The flag is set only after the backend accepts, so pop-ups made afterwards ask for full
    // screen.
    display_changed = true;
    record("display " + std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(bits));
    return DISP_CHANGE_SUCCESSFUL;
}
