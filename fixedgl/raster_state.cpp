// Blending, the depth test, shading, hints, the viewport, clearing and the
// pixel storage modes.
#include "fixedgl/raster_state.h"

#include <string.h>

#include "fixedgl/batch.h"

namespace {

// As the system's GL takes them (GL 1.4's rules: colour factors on either
// side); saturation only for the source, the one side ES 2 has it.
bool blend_factor(GLenum f, bool source) {
    // Accepts the ten colour and alpha factors on either side. GL_SRC_ALPHA_SATURATE passes only
    // when `source` is true, so it is refused as a destination factor.
    switch (f) {
        case GL_ZERO:
        case GL_ONE:
        case GL_SRC_ALPHA:
        case GL_ONE_MINUS_SRC_ALPHA:
        case GL_DST_ALPHA:
        case GL_ONE_MINUS_DST_ALPHA:
        case GL_SRC_COLOR:
        case GL_ONE_MINUS_SRC_COLOR:
        case GL_DST_COLOR:
        case GL_ONE_MINUS_DST_COLOR: return true;
        case GL_SRC_ALPHA_SATURATE: return source;
        default: return false;
    }
}

}  // namespace

void do_glBlendFunc(FixedglContext& c, GLenum sfactor, GLenum dfactor) {
    // Both factors are checked before either is stored, so a bad destination also leaves the old
    // source factor in place.
    if (!blend_factor(sfactor, true) || !blend_factor(dfactor, false)) {
        set_error(c, GL_INVALID_ENUM);
        return;
    }
    c.blend_src = sfactor;
    c.blend_dst = dfactor;
    state_changed(c);
}

void do_glDepthFunc(FixedglContext& c, GLenum func) {
    // This range check relies on GL_NEVER through GL_ALWAYS being the eight consecutive comparison
    // enums, so any value outside them is refused.
    if (func < GL_NEVER || func > GL_ALWAYS) {
        set_error(c, GL_INVALID_ENUM);
        return;
    }
    c.depth_func = func;
    state_changed(c);
}

void do_glDepthMask(FixedglContext& c, GLboolean flag) {
    // Any nonzero GLboolean counts as true; for example, 2 stores true.
    c.depth_mask = flag != GL_FALSE;
    state_changed(c);
}

// Smooth shading only: flat shading is remembered and drawn smooth.
void do_glShadeModel(FixedglContext& c, GLenum mode) {
    if (mode != GL_SMOOTH && mode != GL_FLAT) {
        set_error(c, GL_INVALID_ENUM);
        return;
    }
    c.shade_model = mode;
}

// Remembered; drawing is the same at every hint (perspective-correct, fog per fragment).
void do_glHint(FixedglContext& c, GLenum target, GLenum mode) {
    // The mode is checked before the target, so a bad mode is refused even when the target is
    // valid. Each call sets at most one error.
    if (mode != GL_FASTEST && mode != GL_NICEST && mode != GL_DONT_CARE) {
        set_error(c, GL_INVALID_ENUM);
        return;
    }
    switch (target) {
        case GL_PERSPECTIVE_CORRECTION_HINT: c.perspective_hint = mode; break;
        case GL_FOG_HINT: c.fog_hint = mode; break;
        case GL_LINE_SMOOTH_HINT: c.line_smooth_hint = mode; break;
        case GL_POINT_SMOOTH_HINT: c.point_smooth_hint = mode; break;
        case GL_POLYGON_SMOOTH_HINT: c.polygon_smooth_hint = mode; break;
        default: set_error(c, GL_INVALID_ENUM); break;
    }
}

void do_glViewport(FixedglContext& c, GLint x, GLint y, GLsizei width, GLsizei height) {
    // Only negative sizes are refused. Zero sizes and negative or any other x and y are stored as
    // given.
    if (width < 0 || height < 0) {
        set_error(c, GL_INVALID_VALUE);
        return;
    }
    c.viewport[0] = x;
    c.viewport[1] = y;
    c.viewport[2] = width;
    c.viewport[3] = height;
    state_changed(c);
}

void do_glClearColor(FixedglContext& c, GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha) {
    const float rgba[4] = {red, green, blue, alpha};
    // Each component is clamped to 0..1; for example, 1.5 becomes 1 and -0.2 becomes 0. This does
    // not call state_changed.
    for (int k = 0; k < 4; k++) c.clear_color[k] = rgba[k] < 0 ? 0 : rgba[k] > 1 ? 1 : rgba[k];
}

void do_glClear(FixedglContext& c, GLbitfield mask) {
    const GLbitfield known = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_ACCUM_BUFFER_BIT;
    // Any bit outside the four known buffers refuses the whole call, and nothing is cleared.
    if (mask & ~known) {
        set_error(c, GL_INVALID_VALUE);
        return;
    }
    // draw_pending runs before the clear is issued, so drawing issued earlier reaches ES 2 ahead
    // of the clear.
    draw_pending(c, kSeenByFrame);
    // The validation and draw_pending above still run when c.discard is set; only the ES 2 calls
    // are skipped.
    if (c.discard) return;
    // c.es.clear_color mirrors what ES 2 last received, so ClearColor is sent only when the stored
    // colour differs from it.
    if (memcmp(c.es.clear_color, c.clear_color, sizeof c.clear_color) != 0) {
        es2.ClearColor(c.clear_color[0], c.clear_color[1], c.clear_color[2], c.clear_color[3]);
        memcpy(c.es.clear_color, c.clear_color, sizeof c.clear_color);
    }
    // The depth mask limits clears too.
    if ((mask & GL_DEPTH_BUFFER_BIT) && c.es.depth_mask != c.depth_mask) {
        es2.DepthMask(c.depth_mask ? GL_TRUE : GL_FALSE);
        c.es.depth_mask = c.depth_mask;
    }
    // The accumulation bit is accepted above but dropped here, because ES 2 has no accumulation
    // buffer to clear.
    es2.Clear(mask & (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT));
}

void do_glPixelStorei(FixedglContext& c, GLenum pname, GLint param) {
    switch (pname) {
        case GL_UNPACK_ALIGNMENT:
        case GL_PACK_ALIGNMENT:
            // Only 1, 2, 4 and 8 are accepted; the value is stored in the unpack or pack field to
            // match pname.
            if (param != 1 && param != 2 && param != 4 && param != 8) {
                set_error(c, GL_INVALID_VALUE);
                return;
            }
            (pname == GL_UNPACK_ALIGNMENT ? c.unpack_alignment : c.pack_alignment) = param;
            return;
        case GL_UNPACK_ROW_LENGTH:
        case GL_UNPACK_SKIP_ROWS:
        case GL_UNPACK_SKIP_PIXELS:
        case GL_PACK_ROW_LENGTH:
        case GL_PACK_SKIP_ROWS:
        case GL_PACK_SKIP_PIXELS:
        case GL_UNPACK_SWAP_BYTES:
        case GL_PACK_SWAP_BYTES:
        case GL_UNPACK_LSB_FIRST:
        case GL_PACK_LSB_FIRST:
            // Only their start values are supported; others are refused.
            if (param != 0) set_error(c, GL_INVALID_VALUE);
            return;
        // An unknown pname sets GL_INVALID_ENUM and stores nothing.
        default: set_error(c, GL_INVALID_ENUM); return;
    }
}
