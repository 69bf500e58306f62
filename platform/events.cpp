// The backend's events, turned into the window messages the original
// platform posts: keys with their virtual-key codes and key-state bits,
// close requests as the system command, size and activation changes only
// when they change.
#include <algorithm>
#include <iterator>

#include "platform/window_state.h"

namespace platform {

namespace {

// The keys a window hears of: letters, digits, F1 to F12, and these.
bool delivered(WPARAM vk) {
    static const WPARAM named[] = {VK_ESCAPE, 0x08 /* Backspace */, 0x09 /* Tab */, 0x0D /* Enter */,
                                   0x10 /* Shift */, 0x11 /* Control */, 0x12 /* Alt */, 0x13 /* Pause */,
                                   0x20 /* Space */, 0x21, 0x22, 0x23, 0x24 /* Page Up, Down, End, Home */,
                                   0x25, 0x26, 0x27, 0x28 /* arrows */, 0x2D /* Insert */, 0x2E /* Delete */};
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9') || (vk >= 0x70 && vk <= 0x7B)) return true;
    return std::find(std::begin(named), std::end(named), vk) != std::end(named);
}

void report_size(Window* w, bool minimised, int width, int height) {
    if (width == w->reported_width && height == w->reported_height) return;
    w->reported_width = width;
    w->reported_height = height;
    post(w, WM_SIZE, minimised ? SIZE_MINIMIZED : SIZE_RESTORED, MAKELPARAM(width, height));
}

void report_activation(Window* w, bool active, bool minimised) {
    WORD state = active ? WA_ACTIVE : WA_INACTIVE;
    int code = state | (minimised ? 0x10000 : 0);
    if (code == w->reported_active) return;
    w->reported_active = code;
    post(w, WM_ACTIVATE, MAKEWPARAM(state, minimised ? 1 : 0), 0);
}

void post_key(Window* w, const Event& e) {
    // Repeat count 1, the scan code, and the previous-state bit for repeats and releases.
    uint32_t bits = 1u | ((uint32_t)(e.scan_code & 0xFF) << 16);
    if (e.kind == kKeyUp) bits |= 0xC0000000u;
    else if (e.repeat) bits |= 0x40000000u;
    post(w, e.kind == kKeyDown ? WM_KEYDOWN : WM_KEYUP, e.virtual_key, (LPARAM)bits);
}

}  // namespace

void post_events(const std::vector<Event>& events) {
    for (const Event& e : events) {
        Window* w = e.kind == kTerminate ? (windows.empty() ? nullptr : windows.front()) : window_on(e.surface);
        if (!w) continue;
        switch (e.kind) {
            case kKeyDown:
            case kKeyUp:
                if (delivered(e.virtual_key)) post_key(w, e);
                break;
            case kCloseButton:
                post(w, WM_SYSCOMMAND, 0xF060, 0);  // the close command
                break;
            case kTerminate:
                post(w, WM_CLOSE, 0, 0);
                break;
            case kActivation:
                report_activation(w, e.active, e.minimised);
                break;
            case kSize:
                report_size(w, e.minimised, e.width, e.height);
                break;
            case kPostMessage:
                post(w, e.message, e.wParam, e.lParam);
                break;
        }
    }
}

}  // namespace platform
