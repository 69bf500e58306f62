// Blending, the depth test, shading, hints, the viewport, clearing and the
// pixel storage modes.
#ifndef QO_FIXEDGL_RASTER_STATE_H
#define QO_FIXEDGL_RASTER_STATE_H

#include "fixedgl/context.h"

void do_glBlendFunc(FixedglContext& c, GLenum sfactor, GLenum dfactor);
void do_glDepthFunc(FixedglContext& c, GLenum func);
void do_glDepthMask(FixedglContext& c, GLboolean flag);
void do_glShadeModel(FixedglContext& c, GLenum mode);
void do_glHint(FixedglContext& c, GLenum target, GLenum mode);
void do_glViewport(FixedglContext& c, GLint x, GLint y, GLsizei width, GLsizei height);
// The colour is clamped on storing and reaches ES 2 only at the next do_glClear, which compares it
// with the colour ES 2 already holds.
void do_glClearColor(FixedglContext& c, GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha);
void do_glClear(FixedglContext& c, GLbitfield mask);
// Alignments take 1, 2, 4 or 8; the row length, skip, swap and LSB-first modes take only 0.
void do_glPixelStorei(FixedglContext& c, GLenum pname, GLint param);

#endif
