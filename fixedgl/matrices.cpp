/*
 * Applies the matrix calls to the top of one of three stacks, chosen by the matrix mode, with any
 * unrecognised mode falling to modelview. A change made in modelview mode only increments
 * modelview_serial. current_normal_matrix compares that serial with its own to recompute its
 * cached normal matrix only when needed. Changes in projection or texture mode go through
 * state_changed instead.
 */
#include "fixedgl/matrices.h"

#include <string.h>

static MatrixStack& current_stack(FixedglContext& c) {
    switch (c.matrix_mode) {
        case GL_PROJECTION: return c.projection;
        case GL_TEXTURE: return c.texture_matrix;
        default: return c.modelview;
    }
}

static Mat4& current_matrix(FixedglContext& c) { return top(current_stack(c)); }

// Matrices the pending batch was specified under are baked into its
// vertices, except the projection and texture matrices, which it keeps as
// uniforms.
static void matrix_changed(FixedglContext& c) {
    if (c.matrix_mode == GL_MODELVIEW)
        c.modelview_serial++;
    else
        state_changed(c);
}

// The first call after any modelview change recomputes the matrix; further calls with no change in
// between return the cached one.
const float* current_normal_matrix(FixedglContext& c) {
    if (c.normal_matrix_serial != c.modelview_serial) {
        mat4_normal_matrix(top(c.modelview), c.normal_matrix);
        c.normal_matrix_serial = c.modelview_serial;
    }
    return c.normal_matrix;
}

void do_glMatrixMode(FixedglContext& c, GLenum mode) {
    if (mode != GL_MODELVIEW && mode != GL_PROJECTION && mode != GL_TEXTURE) {
        set_error(c, GL_INVALID_ENUM);
        return;
    }
    c.matrix_mode = mode;
}

void do_glLoadIdentity(FixedglContext& c) {
    current_matrix(c) = mat4_identity();
    matrix_changed(c);
}

void do_glLoadMatrixf(FixedglContext& c, const GLfloat* m) {
    memcpy(current_matrix(c).m, m, sizeof(float) * 16);
    matrix_changed(c);
}

void do_glMultMatrixf(FixedglContext& c, const GLfloat* m) {
    Mat4 b;
    memcpy(b.m, m, sizeof b.m);
    current_matrix(c) = mat4_multiply(current_matrix(c), b);
    matrix_changed(c);
}

void do_glPushMatrix(FixedglContext& c) {
    MatrixStack& s = current_stack(c);
    // A full stack sets GL_STACK_OVERFLOW and is left unchanged.
    if (s.depth >= s.limit) {
        set_error(c, GL_STACK_OVERFLOW);
        return;
    }
    // The new top starts as a copy of the old, so the matrix in use is the same and matrix_changed
    // is not needed.
    s.entries[s.depth] = top(s);
    s.depth++;
}

void do_glPopMatrix(FixedglContext& c) {
    MatrixStack& s = current_stack(c);
    // The last entry can never be popped: at depth 1 the call sets GL_STACK_UNDERFLOW and changes
    // nothing.
    if (s.depth <= 1) {
        set_error(c, GL_STACK_UNDERFLOW);
        return;
    }
    s.depth--;
    matrix_changed(c);
}

void do_glTranslatef(FixedglContext& c, GLfloat x, GLfloat y, GLfloat z) {
    mat4_translate(current_matrix(c), x, y, z);
    matrix_changed(c);
}

void do_glRotatef(FixedglContext& c, GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
    mat4_rotate(current_matrix(c), angle, x, y, z);
    matrix_changed(c);
}

void do_glScalef(FixedglContext& c, GLfloat x, GLfloat y, GLfloat z) {
    mat4_scale(current_matrix(c), x, y, z);
    matrix_changed(c);
}
