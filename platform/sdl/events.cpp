// SDL's window and keyboard events, as the backend's events: keys with
// their virtual-key codes, the close button, focus, minimising and size.
#include "platform/sdl/sdl_family.h"

namespace platform {

namespace {

// Virtual-key code of an SDL key, or 0 for keys without one here.
WPARAM virtual_key(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return 0x70 + (key - SDLK_F1);
    switch (key) {
        case SDLK_ESCAPE: return VK_ESCAPE;
        case SDLK_BACKSPACE: return 0x08;
        case SDLK_TAB: return 0x09;
        case SDLK_RETURN: return 0x0D;
        case SDLK_LSHIFT: case SDLK_RSHIFT: return 0x10;
        case SDLK_LCTRL: case SDLK_RCTRL: return 0x11;
        case SDLK_LALT: case SDLK_RALT: return 0x12;
        case SDLK_PAUSE: return 0x13;
        case SDLK_SPACE: return 0x20;
        case SDLK_PAGEUP: return 0x21;
        case SDLK_PAGEDOWN: return 0x22;
        case SDLK_END: return 0x23;
        case SDLK_HOME: return 0x24;
        case SDLK_LEFT: return 0x25;
        case SDLK_UP: return 0x26;
        case SDLK_RIGHT: return 0x27;
        case SDLK_DOWN: return 0x28;
        case SDLK_INSERT: return 0x2D;
        case SDLK_DELETE: return 0x2E;
        default: return 0;
    }
}

Surface* surface_of(Uint32 window_id) {
    SDL_Window* window = SDL_GetWindowFromID(window_id);
    return window ? static_cast<Surface*>(SDL_GetWindowData(window, "qo.surface")) : nullptr;
}

Event activation(Surface* s, bool active, bool minimised) {
    Event e{kActivation};
    e.surface = s;
    e.active = active;
    e.minimised = minimised;
    return e;
}

Event size(Surface* s, bool minimised, int width, int height) {
    Event e{kSize};
    e.surface = s;
    e.minimised = minimised;
    e.width = width;
    e.height = height;
    return e;
}

void translate_window_event(std::vector<Event>& out, const SDL_WindowEvent& e) {
    Surface* s = surface_of(e.windowID);
    if (!s) return;
    switch (e.event) {
        case SDL_WINDOWEVENT_CLOSE: {
            Event close{kCloseButton};
            close.surface = s;
            out.push_back(close);
            break;
        }
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            out.push_back(size(s, false, e.data1, e.data2));
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            out.push_back(activation(s, false, true));
            out.push_back(size(s, true, 0, 0));
            break;
        case SDL_WINDOWEVENT_RESTORED: {
            int width, height;
            SDL_GetWindowSize(s->window, &width, &height);
            out.push_back(activation(s, true, false));
            out.push_back(size(s, false, width, height));
            break;
        }
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.push_back(activation(s, true, false));
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            out.push_back(activation(s, false, false));
            break;
        default:
            break;
    }
}

}  // namespace

void poll_events(std::vector<Event>& out) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_WINDOWEVENT) {
                translate_window_event(out, e.window);
            } else if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
                Event key{e.type == SDL_KEYDOWN ? kKeyDown : kKeyUp};
                key.surface = surface_of(e.key.windowID);  // none: the focus window
                key.virtual_key = virtual_key(e.key.keysym.sym);
                key.scan_code = (unsigned)e.key.keysym.scancode;
                key.repeat = e.key.repeat != 0;
                out.push_back(key);
            }
            // SDL_QUIT follows the last window's close event, which already asked to close.
        }
    }
    extra_events(out);
}

}  // namespace platform
