// Lights, the light model and materials, with the error rules of the
// system's GL; and colour material, which makes the current colour the
// ambient and diffuse material of both faces while it is on.
#include "fixedgl/lighting.h"

#include <string.h>

// Stores the colour as given, with no clamping, and only with colour material on also copies it
// over the ambient and diffuse of both the front and back materials.
void do_glColor4f(FixedglContext& c, GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) {
    const float rgba[4] = {red, green, blue, alpha};
    memcpy(c.color, rgba, sizeof c.color);
    if (!c.color_material) return;
    // No draw reads the tracked terms while colour material is on (they come
    // from the vertex colour), so the state a draw depends on is unchanged.
    for (Material* m : {&c.front, &c.back}) {
        memcpy(m->ambient, rgba, sizeof m->ambient);
        memcpy(m->diffuse, rgba, sizeof m->diffuse);
    }
}

void do_glNormal3f(FixedglContext& c, GLfloat nx, GLfloat ny, GLfloat nz) {
    c.normal[0] = nx;
    c.normal[1] = ny;
    c.normal[2] = nz;
}

// Texture coordinates are kept as four values; the two-value call fills r with 0 and q with 1, so
// (0.5, 0.25) becomes (0.5, 0.25, 0, 1).
void do_glTexCoord2f(FixedglContext& c, GLfloat s, GLfloat t) {
    c.texcoord[0] = s;
    c.texcoord[1] = t;
    c.texcoord[2] = 0;
    c.texcoord[3] = 1;
}

// Checks run in order: a bad face, then an out-of-range shininess, each set an error and change
// nothing. An unknown pname reaches the default case on the first face visited, before any write,
// so it also leaves both materials unchanged.
void do_glMaterialfv(FixedglContext& c, GLenum face, GLenum pname, const GLfloat* params) {
    if (face != GL_FRONT && face != GL_BACK && face != GL_FRONT_AND_BACK) {
        set_error(c, GL_INVALID_ENUM);
        return;
    }
    if (pname == GL_SHININESS && (params[0] < 0 || params[0] > 128)) {
        // Rejected, and the old value kept (a NaN passes these tests, and is taken).
        set_error(c, GL_INVALID_VALUE);
        return;
    }
    // Accepted with no error and no state_changed, since no stored state changes.
    if (pname == GL_COLOR_INDEXES) return;  // colour-index lighting only
    for (Material* m : {&c.front, &c.back}) {
        // GL_FRONT skips the back material and GL_BACK skips the front one; GL_FRONT_AND_BACK
        // skips neither and writes both.
        if ((m == &c.front && face == GL_BACK) || (m == &c.back && face == GL_FRONT)) continue;
        switch (pname) {
            case GL_AMBIENT: memcpy(m->ambient, params, sizeof m->ambient); break;
            case GL_DIFFUSE: memcpy(m->diffuse, params, sizeof m->diffuse); break;
            case GL_SPECULAR: memcpy(m->specular, params, sizeof m->specular); break;
            case GL_EMISSION: memcpy(m->emission, params, sizeof m->emission); break;
            case GL_SHININESS: m->shininess = params[0]; break;
            case GL_AMBIENT_AND_DIFFUSE:
                memcpy(m->ambient, params, sizeof m->ambient);
                memcpy(m->diffuse, params, sizeof m->diffuse);
                break;
            default: set_error(c, GL_INVALID_ENUM); return;
        }
    }
    state_changed(c);
}

void do_glLightfv(FixedglContext& c, GLenum light, GLenum pname, const GLfloat* params) {
    // Light names are consecutive enumerants from GL_LIGHT0, so an index from 0 to kMaxLights - 1
    // is valid.
    if (light < GL_LIGHT0 || light >= GL_LIGHT0 + kMaxLights) {
        set_error(c, GL_INVALID_ENUM);
        return;
    }
    Light& l = c.lights[light - GL_LIGHT0];
    // Positions and spot directions are transformed by the modelview matrix at the time of the
    // call and stored in eye space, so later matrix changes do not move a light that was already
    // set.
    const Mat4& modelview = top(c.modelview);
    switch (pname) {
        case GL_AMBIENT: memcpy(l.ambient, params, sizeof l.ambient); break;
        case GL_DIFFUSE: memcpy(l.diffuse, params, sizeof l.diffuse); break;
        case GL_SPECULAR: memcpy(l.specular, params, sizeof l.specular); break;
        case GL_POSITION: mat4_transform(modelview, params, l.position); break;
        case GL_SPOT_DIRECTION: {
            // A w of 0 means the modelview translation has no effect on the direction; only the
            // transformed x, y and z are kept.
            float d[4] = {params[0], params[1], params[2], 0}, eye[4];
            mat4_transform(modelview, d, eye);
            memcpy(l.spot_direction, eye, sizeof l.spot_direction);
            break;
        }
        case GL_SPOT_EXPONENT:
            if (params[0] < 0 || params[0] > 128) {
                set_error(c, GL_INVALID_VALUE);
                return;
            }
            l.spot_exponent = params[0];
            break;
        case GL_SPOT_CUTOFF:
            // Accepts 0 to 90 or exactly 180, so 90 is taken and 120 gets GL_INVALID_VALUE.
            if ((params[0] < 0 || params[0] > 90) && params[0] != 180) {
                set_error(c, GL_INVALID_VALUE);
                return;
            }
            l.spot_cutoff = params[0];
            break;
        case GL_CONSTANT_ATTENUATION:
        case GL_LINEAR_ATTENUATION:
        case GL_QUADRATIC_ATTENUATION:
            if (params[0] < 0) {
                set_error(c, GL_INVALID_VALUE);
                return;
            }
            // The three attenuation enumerants are consecutive, so the constant, linear and
            // quadratic terms land in entries 0, 1 and 2.
            l.attenuation[pname - GL_CONSTANT_ATTENUATION] = params[0];
            break;
        default: set_error(c, GL_INVALID_ENUM); return;
    }
    state_changed(c);
}

void do_glLightModelfv(FixedglContext& c, GLenum pname, const GLfloat* params) {
    switch (pname) {
        case GL_LIGHT_MODEL_AMBIENT: memcpy(c.scene_ambient, params, sizeof c.scene_ambient); break;
        // Any nonzero value turns the flag on, so 0.5 counts as true.
        case GL_LIGHT_MODEL_LOCAL_VIEWER: c.local_viewer = params[0] != 0; break;
        case GL_LIGHT_MODEL_TWO_SIDE: c.two_side = params[0] != 0; break;  // remembered; faces lit as front ones
        default: set_error(c, GL_INVALID_ENUM); return;
    }
    state_changed(c);
}

// GL_SPOT_DIRECTION and GL_COLOR_INDEXES give 3 and colours and positions give 4. Scalars such as
// GL_SHININESS or GL_SPOT_CUTOFF fall to the default of 1.
int light_values(GLenum pname) {
    switch (pname) {
        case GL_AMBIENT:
        case GL_DIFFUSE:
        case GL_SPECULAR:
        case GL_POSITION:
        case GL_EMISSION:
        case GL_AMBIENT_AND_DIFFUSE:
        case GL_LIGHT_MODEL_AMBIENT: return 4;
        case GL_SPOT_DIRECTION:
        case GL_COLOR_INDEXES: return 3;
        default: return 1;
    }
}
