// The thread's message queue, dispatch into window procedures, the default
// window procedure and message boxes.
#include <stdio.h>

#include <deque>

#include "platform/window_state.h"

namespace platform {

namespace {

// Posted messages in order, and the quit message, which comes once nothing
// else waits.
std::deque<MSG> posted;
bool quit_posted = false;
int quit_code = 0;

bool matches(const MSG& m, HWND window, UINT low, UINT high) {
    if (window && m.hwnd != window) return false;
    if (low == 0 && high == 0) return true;
    return m.message >= low && m.message <= high;
}

// The first posted message that passes the filter (a window, a message
// range; zeros for none), else the quit message if one was posted and no
// window is named.
bool take_message(MSG* msg, HWND window, UINT low, UINT high, UINT remove) {
    for (auto it = posted.begin(); it != posted.end(); ++it) {
        if (!matches(*it, window, low, high)) continue;
        *msg = *it;
        if (remove & PM_REMOVE) posted.erase(it);
        return true;
    }
    if (quit_posted && !window && matches(MSG{nullptr, WM_QUIT, 0, 0, 0, {0, 0}}, nullptr, low, high)) {
        *msg = MSG{nullptr, WM_QUIT, (WPARAM)quit_code, 0, GetTickCount(), {0, 0}};
        if (remove & PM_REMOVE) quit_posted = false;
        return true;
    }
    return false;
}

}  // namespace

void post(Window* w, UINT message, WPARAM wParam, LPARAM lParam) {
    posted.push_back(MSG{handle_of(w), message, wParam, lParam, GetTickCount(), {0, 0}});
}

}  // namespace platform

using namespace platform;

BOOL PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlag) {
    std::vector<Event> events;
    poll_events(events);
    post_events(events);
    return take_message(msg, window, filterMin, filterMax, removeFlag);
}

// Character messages are not produced: nothing here reads them.
BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessageA(const MSG* msg) {
    Window* w = msg ? window_from(msg->hwnd) : nullptr;
    if (!w) return 0;
    return send_message(w, msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(int exitCode) {
    quit_posted = true;
    quit_code = exitCode;
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM) {
    Window* w = window_from(window);
    if (!w) return 0;
    char line[64];
    snprintf(line, sizeof line, "default 0x%X 0x%X", message, (unsigned)wParam);
    record(line);
    const WPARAM sc_minimize = 0xF020, sc_close = 0xF060;
    switch (message) {
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == sc_close) send_message(w, WM_CLOSE, 0, 0);
            if ((wParam & 0xFFF0) == sc_minimize && w->surface) surface_minimise(w->surface);
            return 0;
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        default:
            return 0;
    }
}

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    return show_message_box(window_from(owner) ? owner : nullptr, text ? text : "", caption ? caption : "Error", type);
}
