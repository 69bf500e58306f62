/*
 * Checks each fog parameter and stores it in the context; a refused value records an error and
 * leaves the fog state untouched, while an accepted one ends in state_changed.
 */
#include "fixedgl/fog.h"

#include <string.h>

void do_glFogfv(FixedglContext& c, GLenum pname, const GLfloat* params) {
    switch (pname) {
        case GL_FOG_MODE: {
            // The mode arrives as a float and is cast to an enum; GL_LINEAR, GL_EXP and GL_EXP2
            // are the only modes kept.
            GLenum mode = (GLenum)params[0];
            if (mode != GL_LINEAR && mode != GL_EXP && mode != GL_EXP2) {
                set_error(c, GL_INVALID_ENUM);
                return;
            }
            c.fog_mode = mode;
            break;
        }
        case GL_FOG_DENSITY:
            if (params[0] < 0) {
                set_error(c, GL_INVALID_VALUE);
                return;
            }
            c.fog_density = params[0];
            break;
        case GL_FOG_START: c.fog_start = params[0]; break;
        case GL_FOG_END: c.fog_end = params[0]; break;
        case GL_FOG_COLOR: memcpy(c.fog_color, params, sizeof c.fog_color); break;
        case GL_FOG_INDEX: return;  // colour-index fog only
        default: set_error(c, GL_INVALID_ENUM); return;
    }
    state_changed(c);
}
