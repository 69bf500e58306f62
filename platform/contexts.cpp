// Device contexts, the one pixel format, GL contexts and presenting.
#include <stdio.h>

#include "platform/window_state.h"

using namespace platform;

// The HDC is the address of the window's own dc field, so later DC calls can find the window
// again; the refusal check comes before the window lookup.
HDC GetDC(HWND handle) {
    Window* w = window_from(handle);
    if (step_fails(kGetDC) || !w) return nullptr;
    return reinterpret_cast<HDC>(&w->dc);  // class style CS_OWNDC: one DC for the window's life
}

int ReleaseDC(HWND handle, HDC dc) {
    // Returns 1 only when the DC is the one GetDC gave for this same window; nothing is freed.
    if (step_fails(kReleaseDC) || !window_from(handle) || window_of(dc) != window_from(handle)) return 0;
    return 1;
}

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* pfd) {
    if (step_fails(kChoosePixelFormat) || !window_of(dc) || !pfd) return 0;
    const DWORD needed = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
    // Extra flags such as PFD_DOUBLEBUFFER are allowed: flags 0x25 (double buffer, window, GL)
    // with RGBA pass.
    if ((pfd->dwFlags & needed) != needed || pfd->iPixelType != PFD_TYPE_RGBA) return 0;
    char line[96];
    snprintf(line, sizeof line, "pixelformat flags=0x%X colour=%d depth=%d", (unsigned)pfd->dwFlags, pfd->cColorBits,
             pfd->cDepthBits);
    record(line);
    return 1;  // the one format: RGBA, double buffered, with the depth buffer asked for
}

BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* pfd) {
    Window* w = window_of(dc);
    if (step_fails(kSetPixelFormat) || !w || format != 1 || !pfd) return FALSE;
    // Asking again for format 1 on a window that already has it returns TRUE without touching the
    // surface.
    if (w->pixel_format) return w->pixel_format == format;  // a window's format is set once
    PixelFormat chosen{pfd->cColorBits, pfd->cDepthBits, pfd->cStencilBits, (pfd->dwFlags & PFD_DOUBLEBUFFER) != 0};
    return set_window_format(w, chosen, format) ? TRUE : FALSE;
}

HGLRC wglCreateContext(HDC dc) {
    Window* w = window_of(dc);
    // SetPixelFormat must come first, since the context needs the window's surface and its format.
    if (step_fails(kCreateContext) || !w || !w->surface || !w->pixel_format) return nullptr;
    SurfaceContext* context = context_create(w->surface);
    return context ? reinterpret_cast<HGLRC>(new GLContext{context, w}) : nullptr;
}

BOOL wglMakeCurrent(HDC dc, HGLRC rc) {
    // Releasing never looks at the DC, so any DC, even null, works.
    if (!rc) {
        if (step_fails(kReleaseCurrent)) return FALSE;
        context_release_current();
        return TRUE;
    }
    Window* w = window_of(dc);
    if (step_fails(kMakeCurrent) || !w || !w->surface) return FALSE;
    return context_make_current(w->surface, reinterpret_cast<GLContext*>(rc)->context) ? TRUE : FALSE;
}

BOOL wglDeleteContext(HGLRC rc) {
    if (step_fails(kDeleteContext) || !rc) return FALSE;
    GLContext* context = reinterpret_cast<GLContext*>(rc);
    // The backend context goes first, then the wrapper the handle points to.
    context_delete(context->context);
    delete context;
    return TRUE;
}

BOOL SwapBuffers(HDC dc) {
    Window* w = window_of(dc);
    // This step cannot be refused; it fails only for an unknown DC or a window with no surface.
    if (!w || !w->surface) return FALSE;
    return present(w->surface) ? TRUE : FALSE;
}
