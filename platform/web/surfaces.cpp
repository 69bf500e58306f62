// Surfaces on the page: every window is drawn on the page's one canvas,
// whose drawing buffer keeps the size it was made with, so a window's client
// area never changes size after it is made. The page's title is the window's.
#include <emscripten/html5.h>

#include "platform/web/browser.h"
#include "platform/web/web_events.h"
#include "platform/window_state.h"

namespace platform {

struct Surface {};

}  // namespace platform

namespace web {

platform::Surface* canvas_surface() {
    static platform::Surface canvas;
    return &canvas;
}

}  // namespace web

namespace platform {

bool window_system_up() {
    web::listen_to_page();
    return true;
}

Surface* surface_create(const SurfaceRequest&) { return web::canvas_surface(); }

void surface_destroy(Surface*) {}

// A page that is already hidden has the window minimised at once.
void surface_show(Surface* surface) {
    EmscriptenVisibilityChangeEvent visibility;
    if (emscripten_get_visibility_status(&visibility) != EMSCRIPTEN_RESULT_SUCCESS || !visibility.hidden) return;
    Event e{kActivation};
    e.surface = surface;
    e.minimised = true;
    web::add_event(e);
}

void surface_raise(Surface*) {}

void surface_minimise(Surface*) {}

void surface_set_title(Surface*, const char* title) { qo_web_set_title(title); }

void surface_leave_fullscreen(Surface*) {}

void show_cursor(bool shown) { qo_web_show_cursor(shown); }

// The page asks the browser for full screen when the person starts the run
// (browsers grant it only then), so any full-screen mode is granted here,
// and giving the mode back leaves the browser's full screen.
LONG display_mode_set(int, int, int) { return DISP_CHANGE_SUCCESSFUL; }

void display_mode_restored() {
    if (display_changed) emscripten_exit_fullscreen();
}

}  // namespace platform
