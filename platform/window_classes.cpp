// Window classes, the module handle, icons and cursors, and the frame
// around a window's client area.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/window_state.h"

namespace platform {

namespace {

struct WindowClass {
    std::string name;
    WNDCLASSA wc;
};

std::vector<WindowClass> classes;

}  // namespace

const WNDCLASSA* find_class(const char* name) {
    for (const WindowClass& c : classes)
        if (c.name == name) return &c.wc;
    return nullptr;
}

void frame_insets(DWORD style, int& left, int& top, int& right, int& bottom) {
    // Each border is 4 on every side when the thick-frame bit is set, and a caption adds 19 more
    // on top only when both of the caption mask's bits are present. A thick-frame window with a
    // caption therefore gets left, right and bottom of 4 and top of 23.
    const DWORD caption = 0x00C00000u, thick_frame = 0x00040000u;
    left = top = right = bottom = 0;
    if (style & thick_frame) left = top = right = bottom = 4;
    if ((style & caption) == caption) top += 19;
}

}  // namespace platform

using namespace platform;

ATOM RegisterClassA(const WNDCLASSA* wc) {
    if (step_fails(platform::kRegisterClass)) return 0;
    // Registration fails with 0 for a null class, a missing name or procedure, or a name already
    // registered.
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc || find_class(wc->lpszClassName)) return 0;
    classes.push_back(WindowClass{wc->lpszClassName, *wc});
    // The atom counts up from 0xC000 with the number of classes held, so the first class gets
    // 0xC001.
    return (ATOM)(0xC000 + classes.size());
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE) {
    if (step_fails(platform::kUnregisterClass) || !className) return FALSE;
    auto it = std::find_if(classes.begin(), classes.end(), [&](const WindowClass& c) { return c.name == className; });
    if (it == classes.end()) return FALSE;
    // A class stays registered while any window made from it still exists.
    if (class_in_use(className)) return FALSE;
    classes.erase(it);
    return TRUE;
}

// This grows a client rectangle by the frame: 0,0,640,480 with a thick frame and a caption becomes
// -4,-23,644,484.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL, DWORD) {
    if (!rect) return FALSE;
    int left, top, right, bottom;
    frame_insets(style, left, top, right, bottom);
    rect->left -= left;
    rect->top -= top;
    rect->right += right;
    rect->bottom += bottom;
    return TRUE;
}

// Resources: the program module, and icons and cursors by their names.
HINSTANCE GetModuleHandleA(LPCSTR name) {
    static char module;  // any stable non-null address names the program module
    // Only a null name gets the program module; every named module comes back null.
    return name ? nullptr : reinterpret_cast<HINSTANCE>(&module);
}

// The handle is the name pointer itself, so it stays valid only as long as the caller's string
// does.
HICON LoadIconA(HINSTANCE, LPCSTR name) { return reinterpret_cast<HICON>(const_cast<char*>(name)); }

HCURSOR LoadCursorA(HINSTANCE, LPCSTR name) { return reinterpret_cast<HCURSOR>(const_cast<char*>(name)); }
