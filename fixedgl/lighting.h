// The current colour, normal and texture coordinate; lights, the light
// model and materials.
#ifndef QO_FIXEDGL_LIGHTING_H
#define QO_FIXEDGL_LIGHTING_H

#include "fixedgl/context.h"

void do_glColor4f(FixedglContext& c, GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha);
void do_glNormal3f(FixedglContext& c, GLfloat nx, GLfloat ny, GLfloat nz);
void do_glTexCoord2f(FixedglContext& c, GLfloat s, GLfloat t);

void do_glMaterialfv(FixedglContext& c, GLenum face, GLenum pname, const GLfloat* params);
void do_glLightfv(FixedglContext& c, GLenum light, GLenum pname, const GLfloat* params);
void do_glLightModelfv(FixedglContext& c, GLenum pname, const GLfloat* params);

// How many values a light, light model or material parameter reads (1 for
// one GL does not know).
int light_values(GLenum pname);

#endif
