// glEnable, glDisable and glIsEnabled over GL 1.1's capabilities.
#ifndef QO_FIXEDGL_ENABLES_H
#define QO_FIXEDGL_ENABLES_H

#include "fixedgl/context.h"

void do_glEnable(FixedglContext& c, GLenum cap);
void do_glDisable(FixedglContext& c, GLenum cap);
GLboolean do_glIsEnabled(FixedglContext& c, GLenum cap);

#endif
