// gluPerspective, and the quadric calls: a quadric is a record of its
// settings; nothing here draws one.
#include <math.h>

#include "fixedgl/gl_api.h"

// GLU's projection, in double, multiplied onto the current matrix as floats.
void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
    // Half the field of view in radians: a fovy of 90 gives pi/4, a cotangent of 1, and so m[0] =
    // 1/aspect and m[5] = 1.
    double radians = fovy / 2 * M_PI / 180;
    double depth = zFar - zNear;
    double sine = sin(radians);
    // Each of these would divide by zero below; the call then returns with the matrix unchanged
    // and no error recorded.
    if (depth == 0 || sine == 0 || aspect == 0) return;
    double cotangent = cos(radians) / sine;
    // Column-major order: m[11] = -1 copies -z into w, and m[14] carries the depth translation.
    double m[16] = {0};
    m[0] = cotangent / aspect;
    m[5] = cotangent;
    m[10] = -(zFar + zNear) / depth;
    m[11] = -1;
    m[14] = -2 * zNear * zFar / depth;
    GLfloat f[16];
    for (int k = 0; k < 16; k++) f[k] = (GLfloat)m[k];
    // Goes through the public entry point, so a list being compiled records it, and glBegin/glEnd
    // refuse it just as they refuse glMultMatrixf.
    glMultMatrixf(f);
}

namespace {

struct Quadric {
    GLenum draw_style = GLU_FILL;
    GLenum normals = GLU_SMOOTH;
    GLenum orientation = GLU_OUTSIDE;
};

// A GLUquadric handle is a Quadric pointer underneath, so only handles from gluNewQuadric may be
// passed.
Quadric* quadric(GLUquadric* q) { return reinterpret_cast<Quadric*>(q); }

}  // namespace

GLUquadric* gluNewQuadric(void) { return reinterpret_cast<GLUquadric*>(new Quadric()); }

void gluDeleteQuadric(GLUquadric* quad) { delete quadric(quad); }

// A null quadric or an unlisted value is ignored without an error.
void gluQuadricDrawStyle(GLUquadric* quad, GLenum draw) {
    if (quad && (draw == GLU_POINT || draw == GLU_LINE || draw == GLU_FILL || draw == GLU_SILHOUETTE))
        quadric(quad)->draw_style = draw;
}

void gluQuadricNormals(GLUquadric* quad, GLenum normal) {
    if (quad && (normal == GLU_NONE || normal == GLU_FLAT || normal == GLU_SMOOTH)) quadric(quad)->normals = normal;
}

void gluQuadricOrientation(GLUquadric* quad, GLenum orientation) {
    if (quad && (orientation == GLU_OUTSIDE || orientation == GLU_INSIDE)) quadric(quad)->orientation = orientation;
}
