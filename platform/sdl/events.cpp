// SDL's window and keyboard events, as the backend's events: keys with
// their virtual-key codes, the close button, focus, minimising and size.
#include "platform/sdl/sdl_family.h"

namespace platform {

namespace {

// Virtual-key code of an SDL key, or 0 for keys without one here.
WPARAM virtual_key(SDL_Keycode key) {
    static const struct {
        SDL_Keycode key;
        WPARAM vk;
    } named[] = {{SDLK_ESCAPE, VK_ESCAPE}, {SDLK_BACKSPACE, 0x08}, {SDLK_TAB, 0x09}, {SDLK_RETURN, 0x0D},
                 {SDLK_LSHIFT, 0x10}, {SDLK_RSHIFT, 0x10}, {SDLK_LCTRL, 0x11}, {SDLK_RCTRL, 0x11},
                 {SDLK_LALT, 0x12}, {SDLK_RALT, 0x12}, {SDLK_PAUSE, 0x13}, {SDLK_SPACE, 0x20},
                 {SDLK_PAGEUP, 0x21}, {SDLK_PAGEDOWN, 0x22}, {SDLK_END, 0x23}, {SDLK_HOME, 0x24},
                 {SDLK_LEFT, 0x25}, {SDLK_UP, 0x26}, {SDLK_RIGHT, 0x27}, {SDLK_DOWN, 0x28},
                 {SDLK_INSERT, 0x2D}, {SDLK_DELETE, 0x2E}};
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return 0x70 + (key - SDLK_F1);
    for (const auto& n : named)
        if (n.key == key) return n.vk;
    return 0;
}

Surface* surface_of(Uint32 window_id) {
    SDL_Window* window = SDL_GetWindowFromID(window_id);
    return window ? static_cast<Surface*>(SDL_GetWindowData(window, "qo.surface")) : nullptr;
}

// A window event as the backend's events.
void translate_window_event(std::vector<Event>& out, const SDL_WindowEvent& e) {
    Surface* s = surface_of(e.windowID);
    if (!s) return;
    auto add = [&](EventKind kind, bool active, bool minimised, int width = 0, int height = 0) {
        Event event{kind, s};
        event.active = active;
        event.minimised = minimised;
        event.width = width;
        event.height = height;
        out.push_back(event);
    };
    int width, height;
    switch (e.event) {
        case SDL_WINDOWEVENT_CLOSE: add(kCloseButton, false, false); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: add(kSize, false, false, e.data1, e.data2); break;
        case SDL_WINDOWEVENT_MINIMIZED:
            add(kActivation, false, true);
            add(kSize, false, true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            SDL_GetWindowSize(s->window, &width, &height);
            add(kActivation, true, false);
            add(kSize, false, false, width, height);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: add(kActivation, true, false); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: add(kActivation, false, false); break;
        default: break;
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
                // A key for no window of ours goes to the focus window.
                Event key{e.type == SDL_KEYDOWN ? kKeyDown : kKeyUp, surface_of(e.key.windowID)};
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
