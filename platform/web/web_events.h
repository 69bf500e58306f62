// The page's events as the backend's events, gathered between turns.
#ifndef QO_PLATFORM_WEB_WEB_EVENTS_H
#define QO_PLATFORM_WEB_WEB_EVENTS_H

#include "platform/backend.h"

namespace web {

// The one canvas every window is drawn on.
platform::Surface* canvas_surface();

// Keeps an event for the next poll.
void add_event(const platform::Event& event);

// Starts turning the page's keys, visibility and full-screen changes into
// events (once, with the first window).
void listen_to_page();

// Hears the browser take away the WebGL context of the canvas the selector
// names (once it has one).
void listen_to_canvas(const char* canvas);

}  // namespace web

#endif
