/*
 * Keeps the context's single error flag, lets calls refuse work between glBegin and glEnd, and
 * reads and clears the flag for glGetError.
 */
#include "fixedgl/errors.h"

void set_error(FixedglContext& c, GLenum error) {
    if (c.error == GL_NO_ERROR) c.error = error;
}

bool outside_primitive(FixedglContext& c) {
    if (!c.primitive.inside) return true;
    set_error(c, GL_INVALID_OPERATION);
    return false;
}

GLenum do_glGetError(FixedglContext& c) {
    GLenum error = c.error;
    c.error = GL_NO_ERROR;
    return error;
}
