// Surfaces as SDL windows, the cursor, and display modes.
#include <string.h>

#include "platform/sdl/sdl_family.h"

namespace platform {

namespace {

// The full-screen mode asked for. A driver without a physical display
// (offscreen, dummy) lists no real modes: there is nothing to switch, and
// any size is granted.
bool physical_mode = false;
// Applied only when a surface goes full screen, which needs physical_mode, so its zeroed value is
// never used.
SDL_DisplayMode chosen_mode{};

// Flushing after the pump keeps the window events from making or showing a window out of
// poll_events.
void settle_events() {
    // What making or showing a window produced is not news to anyone.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
}

}  // namespace

// Attributes are reset first so an earlier surface's format does not carry over; 24 colour bits or
// more ask for 8/8/8, fewer for 5/6/5, so 16 bits gives 5, 6 and 5.
Surface* surface_create(const SurfaceRequest& wanted) {
    SDL_GL_ResetAttributes();
    if (const PixelFormat* f = wanted.format) {
        int colour = f->colour_bits >= 24 ? 8 : 5;
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, colour);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, colour == 8 ? 8 : 6);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, colour);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, f->depth_bits);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, f->stencil_bits);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, f->double_buffered ? 1 : 0);
        gl_host_attributes();
    }
    // Windows start hidden until surface_show; full screen needs both the request and a physical
    // mode, otherwise a popup is borderless and any other window resizable.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    bool go_fullscreen = wanted.fullscreen && physical_mode;
    if (go_fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN;
    else if (wanted.popup)
        flags |= SDL_WINDOW_BORDERLESS;
    else
        flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window = SDL_CreateWindow(wanted.title, 0, 0, wanted.width, wanted.height, flags);
    if (!window) return nullptr;
    const char* driver = SDL_GetCurrentVideoDriver();
    // The headless flag tells present to finish frames itself on the offscreen driver.
    Surface* surface = new Surface{window, go_fullscreen, driver && strcmp(driver, "offscreen") == 0};
    // This link lets events find the Surface from an SDL window's id.
    SDL_SetWindowData(window, "qo.surface", surface);
    if (go_fullscreen) SDL_SetWindowDisplayMode(window, &chosen_mode);
    settle_events();
    return surface;
}

void surface_destroy(Surface* surface) {
    SDL_DestroyWindow(surface->window);
    delete surface;
}

void surface_show(Surface* surface) {
    SDL_ShowWindow(surface->window);
    settle_events();
}

void surface_raise(Surface* surface) { SDL_RaiseWindow(surface->window); }

void surface_minimise(Surface* surface) { SDL_MinimizeWindow(surface->window); }

void surface_set_title(Surface* surface, const char* title) {
    if (surface) SDL_SetWindowTitle(surface->window, title);
}

// The flag is cleared even when the window was never full screen.
void surface_leave_fullscreen(Surface* surface) {
    if (surface->fullscreen) SDL_SetWindowFullscreen(surface->window, 0);
    surface->fullscreen = false;
}

void show_cursor(bool shown) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

// Scans display 0's modes, skipping unreadable or sizeless ones, and among exact size matches
// keeps the highest refresh rate: 640x480 at 60 and 75 Hz picks 75. With no real modes it succeeds
// and later windows stay windowed at any size.
LONG display_mode_set(int width, int height, int) {
    int count = SDL_GetNumDisplayModes(0);
    bool physical = false, found = false;
    SDL_DisplayMode chosen{};
    for (int i = 0; i < count; i++) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(0, i, &m) != 0 || m.w <= 0 || m.h <= 0) continue;
        physical = true;
        if (m.w == width && m.h == height && (!found || m.refresh_rate > chosen.refresh_rate)) {
            chosen = m;
            found = true;
        }
    }
    // A size no mode has leaves the earlier choice in place.
    if (physical && !found) return DISP_CHANGE_BADMODE;
    physical_mode = physical;
    chosen_mode = chosen;
    return DISP_CHANGE_SUCCESSFUL;
}

void display_mode_restored() {}

}  // namespace platform
