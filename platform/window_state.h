// The window system's records, kept by the shared part of the platform
// layer: windows, their device contexts, GL contexts, the display mode and
// the message queue. A backend's surface and context hang off them.
#ifndef QO_PLATFORM_WINDOW_STATE_H
#define QO_PLATFORM_WINDOW_STATE_H

#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/win32.h"

namespace platform {

struct Window;

struct DeviceContext {
    Window* window;
};

struct Window {
    WNDPROC proc;
    std::string class_name;
    std::string title;
    DWORD style;
    int client_width;
    int client_height;
    Surface* surface = nullptr;  // made when the pixel format is set (or at first show)
    PixelFormat format{};
    int pixel_format = 0;
    bool shown = false;
    // What the window procedure was last told, so repeated events stay quiet
    // as they do on the original platform.
    int reported_width = -1;
    int reported_height = -1;
    int reported_active = -1;  // state | minimised << 16
    DeviceContext dc;
};

struct GLContext {
    SurfaceContext* context;
    Window* window;
};

extern std::vector<Window*> windows;
extern HWND focus;
extern bool display_changed;  // a full-screen mode is in force

Window* window_from(HWND handle);
HWND handle_of(Window* window);
Window* window_of(HDC dc);
// The window drawn on `surface`; for null, the focus window, else the first.
Window* window_on(Surface* surface);

// Sends a message straight to the window procedure, as the platform does
// for the messages it sends rather than posts.
LRESULT send_message(Window* window, UINT message, WPARAM wParam, LPARAM lParam);
void post(Window* window, UINT message, WPARAM wParam, LPARAM lParam);

// Turns the backend's events into posted messages.
void post_events(const std::vector<Event>& events);

// Sets a window's pixel format (number `index`), making its surface again with it.
bool set_window_format(Window* w, const PixelFormat& format, int index);

// Leaves full-screen on every window, giving the desktop its mode back.
void restore_display_mode();

// Window classes: the one registered under a name (or null), and whether a
// window of it exists.
const WNDCLASSA* find_class(const char* name);
bool class_in_use(const char* name);

// The frame the platform draws around a client area, for the window styles used.
void frame_insets(DWORD style, int& left, int& top, int& right, int& bottom);

}  // namespace platform

#endif
