// Fog: mode, density, start, end and colour.
#ifndef QO_FIXEDGL_FOG_H
#define QO_FIXEDGL_FOG_H

#include "fixedgl/context.h"

void do_glFogfv(FixedglContext& c, GLenum pname, const GLfloat* params);

// How many values a fog parameter reads.
inline int fog_values(GLenum pname) { return pname == GL_FOG_COLOR ? 4 : 1; }

#endif
