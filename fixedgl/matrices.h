// The matrix calls: three stacks, one of them current by the matrix mode.
#ifndef QO_FIXEDGL_MATRICES_H
#define QO_FIXEDGL_MATRICES_H

#include "fixedgl/context.h"

// The normal matrix of the current modelview matrix (computed when it changed).
const float* current_normal_matrix(FixedglContext& c);

void do_glMatrixMode(FixedglContext& c, GLenum mode);
void do_glLoadIdentity(FixedglContext& c);
void do_glLoadMatrixf(FixedglContext& c, const GLfloat* m);
void do_glMultMatrixf(FixedglContext& c, const GLfloat* m);
void do_glPushMatrix(FixedglContext& c);
void do_glPopMatrix(FixedglContext& c);
void do_glTranslatef(FixedglContext& c, GLfloat x, GLfloat y, GLfloat z);
void do_glRotatef(FixedglContext& c, GLfloat angle, GLfloat x, GLfloat y, GLfloat z);
void do_glScalef(FixedglContext& c, GLfloat x, GLfloat y, GLfloat z);

#endif
