/*
 * Answers state queries from the context's own fields, and reads the framebuffer back through ES
 * 2. glGetFloatv answers matrices and float-valued state itself; for everything else it converts
 * what integer_state gives, which glGetIntegerv returns unchanged. Any name neither one knows sets
 * GL_INVALID_ENUM. Reading pixels, glFinish and glFlush first draw the pending batch, so ES 2 has
 * every earlier call when it acts.
 */
#include "fixedgl/queries.h"

#include <string.h>

#include <vector>

#include "fixedgl/batch.h"
#include "fixedgl/lists.h"
#include "fixedgl/textures.h"

// The integer-valued state the tools and tests ask for; false for a name
// not answered here.
static bool integer_state(FixedglContext& c, GLenum pname, GLint* params) {
    // Writes one value, except GL_VIEWPORT, which writes four, so callers must provide room for
    // four.
    switch (pname) {
        case GL_MATRIX_MODE: *params = (GLint)c.matrix_mode; return true;
        case GL_MODELVIEW_STACK_DEPTH: *params = c.modelview.depth; return true;
        case GL_PROJECTION_STACK_DEPTH: *params = c.projection.depth; return true;
        case GL_TEXTURE_STACK_DEPTH: *params = c.texture_matrix.depth; return true;
        case GL_MAX_MODELVIEW_STACK_DEPTH: *params = c.modelview.limit; return true;
        case GL_MAX_PROJECTION_STACK_DEPTH: *params = c.projection.limit; return true;
        case GL_MAX_TEXTURE_STACK_DEPTH: *params = c.texture_matrix.limit; return true;
        case GL_MAX_LIGHTS: *params = kMaxLights; return true;
        case GL_MAX_LIST_NESTING: *params = kMaxListNesting; return true;
        case GL_MAX_TEXTURE_SIZE: *params = c.es_max_texture_size; return true;
        case GL_VIEWPORT: memcpy(params, c.viewport, sizeof c.viewport); return true;
        case GL_BLEND_SRC: *params = (GLint)c.blend_src; return true;
        case GL_BLEND_DST: *params = (GLint)c.blend_dst; return true;
        case GL_DEPTH_FUNC: *params = (GLint)c.depth_func; return true;
        case GL_DEPTH_WRITEMASK: *params = c.depth_mask; return true;
        case GL_SHADE_MODEL: *params = (GLint)c.shade_model; return true;
        case GL_FOG_MODE: *params = (GLint)c.fog_mode; return true;
        case GL_TEXTURE_BINDING_2D: *params = (GLint)c.bound_texture; return true;
        case GL_UNPACK_ALIGNMENT: *params = c.unpack_alignment; return true;
        case GL_PACK_ALIGNMENT: *params = c.pack_alignment; return true;
        // Both list queries give 0 when no list is being compiled.
        case GL_LIST_INDEX: *params = c.compiling ? (GLint)c.compiling->name : 0; return true;
        case GL_LIST_MODE: *params = c.compiling ? (GLint)c.compiling->mode : 0; return true;
        case GL_PERSPECTIVE_CORRECTION_HINT: *params = (GLint)c.perspective_hint; return true;
        case GL_FOG_HINT: *params = (GLint)c.fog_hint; return true;
        case GL_RED_BITS: case GL_GREEN_BITS: case GL_BLUE_BITS: case GL_ALPHA_BITS: case GL_DEPTH_BITS:
        case GL_STENCIL_BITS:
            es2.GetIntegerv(pname, params);  // the surface's, as the ES 2 context has it
            return true;
        default: return false;
    }
}

void do_glReadPixels(FixedglContext& c, GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                     GLvoid* pixels) {
    // Negative sizes are checked before the format, so they report GL_INVALID_VALUE even when the
    // format is also bad.
    if (width < 0 || height < 0) {
        set_error(c, GL_INVALID_VALUE);
        return;
    }
    int components = format_components(format);
    // ES 2 reads colour as RGBA bytes only: depth and other types are not to be had.
    if (components == 0 || type != GL_UNSIGNED_BYTE) {
        // A format with no components is GL_INVALID_ENUM, except depth and stencil formats, which
        // are GL_INVALID_OPERATION like any known colour format with a type other than
        // GL_UNSIGNED_BYTE.
        set_error(c, components == 0 && format != GL_DEPTH_COMPONENT && format != GL_STENCIL_INDEX
                          ? GL_INVALID_ENUM
                          : GL_INVALID_OPERATION);
        return;
    }
    // The pending batch is drawn even for a zero-sized read, since that read has already passed
    // every check.
    draw_pending(c, kSeenByFrame);
    if (width == 0 || height == 0) return;
    // The temporary buffer holds tightly packed RGBA rows, width * 4 bytes each, which the loop
    // walks from row to row.
    std::vector<unsigned char> rgba((size_t)width * height * 4);
    es2.ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    size_t row = (size_t)width * components;
    size_t alignment = (size_t)c.pack_alignment;
    // Output rows are rounded up to the pack alignment; for example, 5 pixels of GL_RGB make 15
    // bytes, which become a stride of 16 at alignment 4.
    size_t stride = (row + alignment - 1) / alignment * alignment;
    unsigned char* out = static_cast<unsigned char*>(pixels);
    for (int j = 0; j < height; j++) {
        const unsigned char* in = &rgba[(size_t)j * width * 4];
        unsigned char* o = out + stride * j;
        for (int i = 0; i < width; i++, in += 4) {
            switch (format) {
                case GL_RGBA: memcpy(o, in, 4); break;
                case GL_RGB: memcpy(o, in, 3); break;
                case GL_RED: o[0] = in[0]; break;
                case GL_GREEN: o[0] = in[1]; break;
                case GL_BLUE: o[0] = in[2]; break;
                case GL_ALPHA: o[0] = in[3]; break;
                // For example, red 200, green 100 and blue 0 sum to 300, which is stored as 255.
                case GL_LUMINANCE: {  // GL sums the channels, clamped
                    int l = in[0] + in[1] + in[2];
                    o[0] = (unsigned char)(l > 255 ? 255 : l);
                    break;
                }
                default: {  // GL_LUMINANCE_ALPHA
                    int l = in[0] + in[1] + in[2];
                    o[0] = (unsigned char)(l > 255 ? 255 : l);
                    o[1] = in[3];
                    break;
                }
            }
            o += components;
        }
    }
}

void do_glFinish(FixedglContext& c) {
    draw_pending(c, kSeenByFrame);
    es2.Finish();
}

void do_glFlush(FixedglContext& c) {
    draw_pending(c, kSeenByFrame);
    es2.Flush();
}

void do_glGetFloatv(FixedglContext& c, GLenum pname, GLfloat* params) {
    switch (pname) {
        // 64 bytes is the matrix's 16 floats.
        case GL_MODELVIEW_MATRIX: memcpy(params, top(c.modelview).m, 64); return;
        case GL_PROJECTION_MATRIX: memcpy(params, top(c.projection).m, 64); return;
        case GL_TEXTURE_MATRIX: memcpy(params, top(c.texture_matrix).m, 64); return;
        case GL_CURRENT_COLOR: memcpy(params, c.color, sizeof c.color); return;
        case GL_CURRENT_NORMAL: memcpy(params, c.normal, sizeof c.normal); return;
        case GL_CURRENT_TEXTURE_COORDS: memcpy(params, c.texcoord, sizeof c.texcoord); return;
        case GL_COLOR_CLEAR_VALUE: memcpy(params, c.clear_color, sizeof c.clear_color); return;
        case GL_FOG_COLOR: memcpy(params, c.fog_color, sizeof c.fog_color); return;
        case GL_FOG_DENSITY: params[0] = c.fog_density; return;
        case GL_LIGHT_MODEL_AMBIENT: memcpy(params, c.scene_ambient, sizeof c.scene_ambient); return;
        default: break;
    }
    GLint values[4];
    if (!integer_state(c, pname, values)) {
        set_error(c, GL_INVALID_ENUM);
        return;
    }
    // Only the viewport is multi-valued among the integer answers, so every other name copies one
    // value.
    int count = pname == GL_VIEWPORT ? 4 : 1;
    for (int k = 0; k < count; k++) params[k] = (GLfloat)values[k];
}

// What the layer is: GL 1.1 as the code calls it, drawn through ES 2.
const GLubyte* do_glGetString(FixedglContext& c, GLenum name) {
    // The strings are static and must not be freed by the caller; an unknown name returns null
    // after setting GL_INVALID_ENUM.
    switch (name) {
        case GL_VENDOR: return (const GLubyte*)"Qo";
        case GL_RENDERER: return (const GLubyte*)"Qo fixed-function GL over OpenGL ES 2";
        case GL_VERSION: return (const GLubyte*)"1.1";
        case GL_EXTENSIONS: return (const GLubyte*)"";
        default:
            set_error(c, GL_INVALID_ENUM);
            return nullptr;
    }
}

void do_glGetIntegerv(FixedglContext& c, GLenum pname, GLint* params) {
    // Writes straight into the caller's array, which for GL_VIEWPORT must hold four values.
    if (!integer_state(c, pname, params)) set_error(c, GL_INVALID_ENUM);
}
