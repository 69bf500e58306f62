// glEnable, glDisable and glIsEnabled over GL 1.1's capabilities. Those
// that change drawing here have fields of their own; the others are only
// remembered, so glIsEnabled answers for them as GL does.
#include "fixedgl/enables.h"

#include <algorithm>

#include "fixedgl/lighting.h"

namespace {

// GL 1.1's capabilities that the layer remembers without drawing by them.
bool remembered_only(GLenum cap) {
    // Returns true only for the capabilities listed here, among them the six clip planes and every
    // one-dimensional and two-dimensional evaluator map; callers turn a false answer into
    // GL_INVALID_ENUM unless drawing_switch has claimed the capability first.
    switch (cap) {
        case GL_ALPHA_TEST:
        case GL_AUTO_NORMAL:
        case GL_COLOR_LOGIC_OP:
        case GL_INDEX_LOGIC_OP:
        case GL_LINE_SMOOTH:
        case GL_LINE_STIPPLE:
        case GL_POINT_SMOOTH:
        case GL_POLYGON_OFFSET_FILL:
        case GL_POLYGON_OFFSET_LINE:
        case GL_POLYGON_OFFSET_POINT:
        case GL_POLYGON_SMOOTH:
        case GL_POLYGON_STIPPLE:
        case GL_SCISSOR_TEST:
        case GL_STENCIL_TEST:
        case GL_TEXTURE_1D:
        case GL_TEXTURE_GEN_Q:
        case GL_TEXTURE_GEN_R:
        case GL_TEXTURE_GEN_S:
        case GL_TEXTURE_GEN_T:
        case GL_CLIP_PLANE0:
        case GL_CLIP_PLANE1:
        case GL_CLIP_PLANE2:
        case GL_CLIP_PLANE3:
        case GL_CLIP_PLANE4:
        case GL_CLIP_PLANE5:
        case GL_MAP1_COLOR_4:
        case GL_MAP1_INDEX:
        case GL_MAP1_NORMAL:
        case GL_MAP1_TEXTURE_COORD_1:
        case GL_MAP1_TEXTURE_COORD_2:
        case GL_MAP1_TEXTURE_COORD_3:
        case GL_MAP1_TEXTURE_COORD_4:
        case GL_MAP1_VERTEX_3:
        case GL_MAP1_VERTEX_4:
        case GL_MAP2_COLOR_4:
        case GL_MAP2_INDEX:
        case GL_MAP2_NORMAL:
        case GL_MAP2_TEXTURE_COORD_1:
        case GL_MAP2_TEXTURE_COORD_2:
        case GL_MAP2_TEXTURE_COORD_3:
        case GL_MAP2_TEXTURE_COORD_4:
        case GL_MAP2_VERTEX_3:
        case GL_MAP2_VERTEX_4:
            return true;
        default:
            return false;
    }
}

// The field of a capability that changes drawing, or null.
bool* drawing_switch(FixedglContext& c, GLenum cap) {
    switch (cap) {
        case GL_LIGHTING: return &c.lighting;
        case GL_COLOR_MATERIAL: return &c.color_material;
        case GL_NORMALIZE: return &c.normalize;
        case GL_FOG: return &c.fog;
        case GL_TEXTURE_2D: return &c.texture_2d;
        case GL_BLEND: return &c.blend;
        case GL_DEPTH_TEST: return &c.depth_test;
        case GL_CULL_FACE: return &c.cull_face;
        case GL_DITHER: return &c.dither;
        default:
            // Lights are matched by offset: GL_LIGHT0 + 3 gives light_enabled[3]; a light at or
            // past GL_LIGHT0 + kMaxLights gets null here and, not being listed in remembered_only,
            // ends as GL_INVALID_ENUM.
            if (cap >= GL_LIGHT0 && cap < GL_LIGHT0 + kMaxLights) return &c.light_enabled[cap - GL_LIGHT0];
            return nullptr;
    }
}

}  // namespace

// Looks for a drawing field first and falls back to the remembered list; the two sets of
// capabilities do not overlap, so each capability lands in exactly one place.
static void set_capability(FixedglContext& c, GLenum cap, bool enable) {
    if (bool* field = drawing_switch(c, cap)) {
        // Re-setting a switch to its present value returns before state_changed, so a repeated
        // glEnable does not count as a change of state.
        if (*field == enable) return;
        *field = enable;
        state_changed(c);
        // Colour material takes the current colour at once.
        if (cap == GL_COLOR_MATERIAL && enable) do_glColor4f(c, c.color[0], c.color[1], c.color[2], c.color[3]);
        return;
    }
    if (!remembered_only(cap)) {
        set_error(c, GL_INVALID_ENUM);
        return;
    }
    // other_enabled is kept as a set: enabling a capability already present adds no duplicate, and
    // disabling one that is absent does nothing.
    auto at = std::find(c.other_enabled.begin(), c.other_enabled.end(), cap);
    if (enable && at == c.other_enabled.end()) c.other_enabled.push_back(cap);
    if (!enable && at != c.other_enabled.end()) c.other_enabled.erase(at);
}

void do_glEnable(FixedglContext& c, GLenum cap) { set_capability(c, cap, true); }

void do_glDisable(FixedglContext& c, GLenum cap) { set_capability(c, cap, false); }

// Answers from the same two places in the same order; an unknown capability records
// GL_INVALID_ENUM and reads as GL_FALSE.
GLboolean do_glIsEnabled(FixedglContext& c, GLenum cap) {
    if (bool* field = drawing_switch(c, cap)) return *field ? GL_TRUE : GL_FALSE;
    if (!remembered_only(cap)) {
        set_error(c, GL_INVALID_ENUM);
        return GL_FALSE;
    }
    return std::find(c.other_enabled.begin(), c.other_enabled.end(), cap) != c.other_enabled.end() ? GL_TRUE
                                                                                                    : GL_FALSE;
}
