// GL contexts: a WebGL 1 context on the page's canvas, with the GL layer's
// context on top of it; presenting as presenting.h says.
#include <emscripten/html5_webgl.h>

#include "fixedgl/fixedgl.h"
#include "platform/backend.h"
#include "platform/web/presenting.h"
#include "platform/web/web_events.h"

namespace platform {

struct SurfaceContext {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE webgl;
    FixedglContext* layer;
};

SurfaceContext* context_create(Surface*) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;  // the window is opaque, whatever alpha the scene clears to
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_TRUE;  // the picture stays for saving and reading back
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE webgl = emscripten_webgl_create_context("#qo", &attributes);
    if (webgl <= 0) return nullptr;
    // Creating a context does not make it current.
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE previous = emscripten_webgl_get_current_context();
    emscripten_webgl_make_context_current(webgl);
    FixedglContext* layer = fixedgl_create_context();
    emscripten_webgl_make_context_current(previous);
    if (!layer) {
        emscripten_webgl_destroy_context(webgl);
        return nullptr;
    }
    web::listen_to_canvas("#qo");
    return new SurfaceContext{webgl, layer};
}

bool context_make_current(Surface*, SurfaceContext* context) {
    if (emscripten_webgl_make_context_current(context->webgl) != EMSCRIPTEN_RESULT_SUCCESS) return false;
    fixedgl_make_current(context->layer);
    web::apply_discard();
    return true;
}

void context_release_current() {
    fixedgl_make_current(nullptr);
    emscripten_webgl_make_context_current(0);
}

void context_delete(SurfaceContext* context) {
    if (emscripten_webgl_get_current_context() == context->webgl) context_release_current();
    // The layer's objects live in the WebGL context and go with it.
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE previous = emscripten_webgl_get_current_context();
    emscripten_webgl_make_context_current(context->webgl);
    fixedgl_delete_context(context->layer);
    emscripten_webgl_make_context_current(previous);
    emscripten_webgl_destroy_context(context->webgl);
    delete context;
}

bool present(Surface*) {
    fixedgl_flush();  // the layer's last batch goes out before the frame is looked at
    before_present();
    web::present_frame();
    return true;
}

}  // namespace platform
