// Immediate mode: glBegin/glEnd and the vertices between them.
#ifndef QO_FIXEDGL_IMMEDIATE_H
#define QO_FIXEDGL_IMMEDIATE_H

#include "fixedgl/context.h"

void do_glBegin(FixedglContext& c, GLenum mode);
void do_glEnd(FixedglContext& c);
void do_glVertex3f(FixedglContext& c, GLfloat x, GLfloat y, GLfloat z);

#endif
