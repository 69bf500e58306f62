// Contexts that draw through the GL layer (fixedgl/): ES 2.0 contexts, each
// with a context of the layer made and made current alongside it, and the
// layer's drawing flushed before every present.
#include "fixedgl/fixedgl.h"
#include "platform/sdl/sdl_family.h"

namespace platform {

void gl_host_attributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
}

bool gl_host_create(void** host) {
    FixedglContext* layer = fixedgl_load_es2(SDL_GL_GetProcAddress) ? fixedgl_create_context() : nullptr;
    *host = layer;
    return layer != nullptr;
}

void gl_host_make_current(void* host) { fixedgl_make_current(static_cast<FixedglContext*>(host)); }

void gl_host_delete(void* host) { fixedgl_delete_context(static_cast<FixedglContext*>(host)); }

void gl_host_flush() { fixedgl_flush(); }

}  // namespace platform
