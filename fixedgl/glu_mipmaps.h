// gluBuild2DMipmaps: GLU's chain, computed on the CPU, each level defined on
// the bound texture. Unsigned bytes only.
#ifndef QO_FIXEDGL_GLU_MIPMAPS_H
#define QO_FIXEDGL_GLU_MIPMAPS_H

#include "fixedgl/context.h"

GLint do_gluBuild2DMipmaps(FixedglContext& c, GLenum target, GLint internalFormat, GLsizei width, GLsizei height,
                           GLenum format, GLenum type, const void* data);

#endif
