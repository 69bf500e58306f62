// The GL names that the demo, the window code, texture upload and model
// drawing call, mapped onto the layer's prefixed entry points. Force-included
// (-include) when those sources are compiled to draw through the layer in a
// native build: the system's GL headers come first, so every later use of a
// GL name becomes a call into the layer, and the system's own GL can still be
// linked into the same program. Both the declarations and the #defines come
// from the rows of gl_calls.h.
#ifndef QO_FIXEDGL_PREFIXED_NAMES_H
#define QO_FIXEDGL_PREFIXED_NAMES_H

#include <GL/gl.h>
#include <GL/glu.h>

extern "C" {
#define FIXEDGL_CALL(result, name, parameters, arguments, place, lists, values) result fixedgl_##name parameters;
#include "fixedgl/gl_calls.h"
#undef FIXEDGL_CALL
}

// "#define glBegin fixedgl_glBegin" and so on, a line per row, written by
// fixedgl/CMakeLists.txt (the preprocessor cannot make a #define).
#include "fixedgl/prefixed_defines.h"

#endif
