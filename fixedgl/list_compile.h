// Compiling display lists: names, glNewList/glEndList, and recording calls
// and geometry into the list being compiled.
#ifndef QO_FIXEDGL_LIST_COMPILE_H
#define QO_FIXEDGL_LIST_COMPILE_H

#include <stddef.h>

#include "fixedgl/context.h"

// Records a call into the list being compiled. True when the call must not
// run now (GL_COMPILE).
bool record_call(FixedglContext& c, const ListOp& op);
// Geometry of one glBegin/glEnd pair for the list being compiled, as given.
void record_geometry(FixedglContext& c, const Vertex* vertices, size_t count);

GLuint do_glGenLists(FixedglContext& c, GLsizei range);
void do_glNewList(FixedglContext& c, GLuint list, GLenum mode);
void do_glEndList(FixedglContext& c);
void do_glDeleteLists(FixedglContext& c, GLuint list, GLsizei range);

#endif
