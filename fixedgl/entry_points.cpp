// The GL entry points, made from the rows of gl_calls.h: each finds the
// current context, records itself into a list being compiled when its row
// says so, and runs its work function. Below them, the entry points that
// hand a call on to another row's.
#include <limits.h>

#include "fixedgl/enables.h"
#include "fixedgl/errors.h"
#include "fixedgl/fog.h"
#include "fixedgl/glu_mipmaps.h"
#include "fixedgl/immediate.h"
#include "fixedgl/lighting.h"
#include "fixedgl/list_compile.h"
#include "fixedgl/list_ops.h"
#include "fixedgl/list_replay.h"
#include "fixedgl/matrices.h"
#include "fixedgl/queries.h"
#include "fixedgl/raster_state.h"
#include "fixedgl/textures.h"

// The context a call works on, by the row's place; null for none, or for a
// call GL refuses between glBegin and glEnd (the error recorded).
static FixedglContext* context_for(bool outside_only) {
    FixedglContext* c = fixedgl_current;
    return c && (!outside_only || outside_primitive(*c)) ? c : nullptr;
}

#define FIXEDGL_OUTSIDE true
#define FIXEDGL_ANYWHERE false
#define FIXEDGL_LIST(...) __VA_ARGS__

// `name` comes expanded (natively the prefixed name); `work` and `kind` are
// pasted from it before it is.
#define FIXEDGL_ENTRY_RECORDED(result, name, work, kind, parameters, arguments, outside_only, values)          \
    result name parameters {                                                                                   \
        FixedglContext* context = context_for(outside_only);                                                   \
        if (!context) return (result)0;                                                                        \
        FixedglContext& c = *context;                                                                          \
        if (c.compiling && record_call(c, list_op(kind, values, FIXEDGL_LIST arguments))) return (result)0; \
        return work arguments;                                                                                 \
    }
#define FIXEDGL_ENTRY_EXECUTED(result, name, work, kind, parameters, arguments, outside_only, values) \
    result name parameters {                                                                          \
        FixedglContext* context = context_for(outside_only);                                          \
        if (!context) return (result)0;                                                               \
        FixedglContext& c = *context;                                                                 \
        return work arguments;                                                                        \
    }
#define FIXEDGL_ENTRY_GEOMETRY FIXEDGL_ENTRY_EXECUTED
#define FIXEDGL_ENTRY_OWN(result, name, work, kind, parameters, arguments, outside_only, values)

#define FIXEDGL_CALL(result, name, parameters, arguments, place, lists, values) \
    FIXEDGL_ENTRY_##lists(result, name, do_##name, kOp_##name, parameters, arguments, FIXEDGL_##place, values)
#include "fixedgl/gl_calls.h"
#undef FIXEDGL_CALL

void glVertex2f(GLfloat x, GLfloat y) { glVertex3f(x, y, 0); }
void glVertex3fv(const GLfloat* v) { glVertex3f(v[0], v[1], v[2]); }
void glNormal3fv(const GLfloat* v) { glNormal3f(v[0], v[1], v[2]); }
void glColor3f(GLfloat red, GLfloat green, GLfloat blue) { glColor4f(red, green, blue, 1); }
void glColor3fv(const GLfloat* v) { glColor4f(v[0], v[1], v[2], 1); }
void glColor4fv(const GLfloat* v) { glColor4f(v[0], v[1], v[2], v[3]); }
void glTexCoord2fv(const GLfloat* v) { glTexCoord2f(v[0], v[1]); }

void glMaterialf(GLenum face, GLenum pname, GLfloat param) {
    if (pname != GL_SHININESS) {  // the one parameter with a single value
        if (fixedgl_current) set_error(*fixedgl_current, GL_INVALID_ENUM);
        return;
    }
    glMaterialfv(face, pname, &param);
}

void glMateriali(GLenum face, GLenum pname, GLint param) { glMaterialf(face, pname, (GLfloat)param); }

void glFogf(GLenum pname, GLfloat param) {
    if (pname == GL_FOG_COLOR) {  // takes four values: not through glFogf
        if (fixedgl_current) set_error(*fixedgl_current, GL_INVALID_ENUM);
        return;
    }
    glFogfv(pname, &param);
}

void glFogi(GLenum pname, GLint param) { glFogf(pname, (GLfloat)param); }  // enumerants convert exactly

// Enumerated values given as floats are truncated to integers first.
void glTexParameterf(GLenum target, GLenum pname, GLfloat param) {
    GLint value = param >= (float)INT_MIN && param <= (float)INT_MAX ? (GLint)param : 0;
    glTexParameteri(target, pname, value);
}
