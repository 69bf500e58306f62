// Replaying display lists.
#ifndef QO_FIXEDGL_LIST_REPLAY_H
#define QO_FIXEDGL_LIST_REPLAY_H

#include "fixedgl/context.h"

// Does nothing for an undefined name or beyond kMaxListNesting nested calls.
void do_glCallList(FixedglContext& c, GLuint list);

#endif
