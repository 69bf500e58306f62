// GL contexts on SDL windows, and presenting: a swap, or, on the offscreen
// driver's pbuffers, what a swap does to a window.
#include <GL/gl.h>
#include <stdint.h>

#include "platform/sdl/sdl_family.h"

namespace platform {

struct SurfaceContext {
    SDL_GLContext gl;
    void* host;  // the GL layer's context over this one, where it is hosted
};

namespace {

// What a swap does to a window surface, done to a pbuffer through EGL: a
// fence waited on with its flush flag sends the frame's drawing on, so no
// call is added to the program's own GL stream.
void finish_headless_frame() {
    typedef void* (*GetDisplay)(void);
    typedef void* (*CreateSync)(void* display, unsigned type, const intptr_t* attributes);
    typedef int (*ClientWaitSync)(void* display, void* sync, int flags, uint64_t timeout);
    typedef unsigned (*DestroySync)(void* display, void* sync);
    const unsigned kSyncFence = 0x30F9;  // EGL_SYNC_FENCE
    const int kFlushCommands = 0x0001;   // EGL_SYNC_FLUSH_COMMANDS_BIT
    static GetDisplay get_display = (GetDisplay)SDL_GL_GetProcAddress("eglGetCurrentDisplay");
    static CreateSync create_sync = (CreateSync)SDL_GL_GetProcAddress("eglCreateSync");
    static ClientWaitSync client_wait = (ClientWaitSync)SDL_GL_GetProcAddress("eglClientWaitSync");
    static DestroySync destroy_sync = (DestroySync)SDL_GL_GetProcAddress("eglDestroySync");
    void* display = get_display ? get_display() : nullptr;
    void* sync = display && create_sync && client_wait && destroy_sync ? create_sync(display, kSyncFence, nullptr)
                                                                       : nullptr;
    if (!sync) {
        glFlush();  // an EGL without fences: the one GL call that does the same
        return;
    }
    client_wait(display, sync, kFlushCommands, 0);
    destroy_sync(display, sync);
}

}  // namespace

SurfaceContext* context_create(Surface* surface) {
    SDL_Window* previous_window = SDL_GL_GetCurrentWindow();
    SDL_GLContext previous = SDL_GL_GetCurrentContext();
    SDL_GLContext gl = SDL_GL_CreateContext(surface->window);
    if (!gl) return nullptr;
    // The host's objects are made on the new context, current for now.
    void* host = nullptr;
    bool hosted = gl_host_create(&host);
    if (!hosted) SDL_GL_DeleteContext(gl);
    // Creating a context does not make it current here.
    if (previous)
        SDL_GL_MakeCurrent(previous_window, previous);
    else if (hosted)
        SDL_GL_MakeCurrent(surface->window, nullptr);
    return hosted ? new SurfaceContext{gl, host} : nullptr;
}

bool context_make_current(Surface* surface, SurfaceContext* context) {
    if (SDL_GL_MakeCurrent(surface->window, context->gl) != 0) return false;
    gl_host_make_current(context->host);
    return true;
}

void context_release_current() {
    if (SDL_GL_GetCurrentContext()) SDL_GL_MakeCurrent(SDL_GL_GetCurrentWindow(), nullptr);
    gl_host_make_current(nullptr);
}

void context_delete(SurfaceContext* context) {
    gl_host_delete(context->host);  // its objects go with the context if it is not current
    SDL_GL_DeleteContext(context->gl);
    delete context;
}

bool present(Surface* surface) {
    gl_host_flush();
    before_present();
    // Swapping a window's buffers finishes the frame's drawing. The offscreen
    // driver's surface is a pbuffer, whose swap does nothing at all, so the
    // frame is finished here instead, below GL as a swap does it; otherwise the
    // driver keeps queueing frames.
    if (surface->headless) finish_headless_frame();
    SDL_GL_SwapWindow(surface->window);
    return true;
}

}  // namespace platform
