// What the SDL-based backends share: the real program's (sdl/) and the
// test double's (scripted/) surfaces, contexts and events are SDL's, each
// under its own policy. Only these files, and the two backends, see SDL.
#ifndef QO_PLATFORM_SDL_SDL_FAMILY_H
#define QO_PLATFORM_SDL_SDL_FAMILY_H

#include <SDL2/SDL.h>

#include <vector>

#include "platform/backend.h"

namespace platform {

struct Surface {
    SDL_Window* window;
    bool fullscreen;  // showing the changed display mode
    bool headless;    // a pbuffer of the offscreen driver, which a swap leaves alone
};

// ---- What each policy supplies ----

// The SDL video driver the backend insists on, or null for SDL's own choice.
const char* forced_video_driver();

// Installs what gives the display mode and the sound device back however the
// process ends; called once, before the first SDL subsystem starts.
void install_process_cleanup();

// Releases the sound device (real backend) at the end of the process.
void release_media();

// The policy's own events beyond SDL's (a test's scripted messages, a
// request to terminate).
void extra_events(std::vector<Event>& out);

// ---- The GL a context draws with: the system's, or the GL layer's ----

// Sets SDL's context attributes for the next surface.
void gl_host_attributes();
// Made on the new context while it is current; false when it cannot be.
bool gl_host_create(void** host);
void gl_host_make_current(void* host);  // null: none current
void gl_host_delete(void* host);
// The frame's last drawing goes out before it is looked at.
void gl_host_flush();

// ---- Shared by both ----

void ensure_cleanup();      // the process cleanup is installed (once)
void release_everything();  // display mode back, sound released (once)

}  // namespace platform

#endif
