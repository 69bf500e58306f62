// Reading back: pixels, finishing, and the state queries the tools and
// tests ask for.
#ifndef QO_FIXEDGL_QUERIES_H
#define QO_FIXEDGL_QUERIES_H

#include "fixedgl/context.h"

void do_glGetFloatv(FixedglContext& c, GLenum pname, GLfloat* params);
const GLubyte* do_glGetString(FixedglContext& c, GLenum name);
void do_glGetIntegerv(FixedglContext& c, GLenum pname, GLint* params);
void do_glReadPixels(FixedglContext& c, GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                     GLvoid* pixels);
void do_glFinish(FixedglContext& c);
void do_glFlush(FixedglContext& c);

#endif
