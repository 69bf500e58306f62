// The page's events, as the backend's events: keys with virtual-key codes,
// a hidden page as a minimised window, and leaving the full screen the run
// was shown in, or losing the canvas's WebGL context, as the Escape key.
// They come in the browser's turns and wait for the next poll.
#include <emscripten/html5.h>

#include "platform/web/turns.h"
#include "platform/web/web_events.h"

namespace web {

namespace {

using platform::Event;

bool was_fullscreen = false;  // the run has been shown full screen
std::vector<Event> waiting;

void escape() {
    Event e{platform::kKeyDown};
    e.virtual_key = VK_ESCAPE;
    waiting.push_back(e);
}

EM_BOOL on_key(int type, const EmscriptenKeyboardEvent* e, void*) {
    Event key{type == EMSCRIPTEN_EVENT_KEYDOWN ? platform::kKeyDown : platform::kKeyUp};
    key.virtual_key = e->keyCode;  // the virtual-key code itself, for every key a window hears of
    key.repeat = e->repeat;
    waiting.push_back(key);
    return EM_FALSE;  // the browser keeps its own keys (reload, leaving full screen)
}

EM_BOOL on_visibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    Event activation{platform::kActivation};
    activation.active = !e->hidden;
    activation.minimised = e->hidden;
    waiting.push_back(activation);
    return EM_FALSE;
}

EM_BOOL on_fullscreen(int, const EmscriptenFullscreenChangeEvent* e, void*) {
    if (e->isFullscreen) {
        was_fullscreen = true;
    } else if (was_fullscreen) {
        was_fullscreen = false;
        escape();
    }
    return EM_FALSE;
}

// Nothing more can be shown: the run ends as Escape ends it.
EM_BOOL on_context_lost(int, const void*, void*) {
    escape();
    return EM_FALSE;
}

}  // namespace

void add_event(const Event& event) { waiting.push_back(event); }

void listen_to_page() {
    static bool listening = false;
    if (listening) return;
    listening = true;
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(window, nullptr, EM_FALSE, on_key);
    emscripten_set_keyup_callback(window, nullptr, EM_FALSE, on_key);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, on_visibility);
    emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, on_fullscreen);
    // The page may have gone full screen before the run began.
    EmscriptenFullscreenChangeEvent status;
    if (emscripten_get_fullscreen_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.isFullscreen)
        was_fullscreen = true;
}

void listen_to_canvas(const char* canvas) {
    emscripten_set_webglcontextlost_callback(canvas, nullptr, EM_FALSE, on_context_lost);
}

}  // namespace web

namespace platform {

void poll_events(std::vector<Event>& out) {
    web::give_browser_a_turn_if_due();
    out.insert(out.end(), web::waiting.begin(), web::waiting.end());
    web::waiting.clear();
}

}  // namespace platform
