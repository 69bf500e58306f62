// GL's error flag: the first error is kept until glGetError fetches it.
#ifndef QO_FIXEDGL_ERRORS_H
#define QO_FIXEDGL_ERRORS_H

#include "fixedgl/context.h"

GLenum do_glGetError(FixedglContext& c);

#endif
