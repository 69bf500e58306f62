// The backend's events, turned into the window messages the original
// platform posts: keys with their virtual-key codes and key-state bits,
// close requests as the system command, size and activation changes only
// when they change.
#include "platform/window_state.h"

namespace platform {

namespace {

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
                if (e.virtual_key) post_key(w, e);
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
                queue.posted.push_back(MSG{handle_of(w), e.message.message, e.message.wParam, e.message.lParam,
                                           e.message.time, {0, 0}});
                break;
        }
    }
}

}  // namespace platform
