// Making, releasing and switching the layer's contexts, and GL's start
// values: the ones a fresh GL 1.1 context has.
#include <string.h>

#include "fixedgl/batch.h"
#include "fixedgl/draw.h"

// The context every entry point works on: null until fixedgl_make_current is called, and set back
// to null when the current context is deleted.
FixedglContext* fixedgl_current = nullptr;

static void set4(float* v, float a, float b, float c, float d) {
    v[0] = a;
    v[1] = b;
    v[2] = c;
    v[3] = d;
}

// Lights start disabled, since light_enabled is zero-initialised; w = 0 in each position makes
// every light a direction rather than a point.
static void start_lights(FixedglContext& c) {
    for (int i = 0; i < kMaxLights; i++) {
        Light& l = c.lights[i];
        set4(l.ambient, 0, 0, 0, 1);
        // Light 0 alone is white.
        float on = i == 0 ? 1.0f : 0.0f;
        set4(l.diffuse, on, on, on, 1);
        set4(l.specular, on, on, on, 1);
        set4(l.position, 0, 0, 1, 0);
        l.spot_direction[0] = 0;
        l.spot_direction[1] = 0;
        l.spot_direction[2] = -1;
        l.spot_exponent = 0;
        // light_uniforms compares against exactly 180 to tell that a light has no spot.
        l.spot_cutoff = 180;
        l.attenuation[0] = 1;
        l.attenuation[1] = 0;
        l.attenuation[2] = 0;
    }
    for (Material* m : {&c.front, &c.back}) {
        set4(m->ambient, 0.2f, 0.2f, 0.2f, 1);
        set4(m->diffuse, 0.8f, 0.8f, 0.8f, 1);
        set4(m->specular, 0, 0, 0, 1);
        set4(m->emission, 0, 0, 0, 1);
        m->shininess = 0;
    }
}

// The ES 2 state the layer's bookkeeping starts from, set explicitly.
static void start_es_state(FixedglContext& c) {
    // These calls match EsState's defaults, so the cache and ES 2 agree from the start; if they
    // differed, a cached comparison could skip a change ES 2 needs.
    es2.Disable(GL_BLEND);
    es2.BlendFunc(GL_ONE, GL_ZERO);
    es2.Disable(GL_DEPTH_TEST);
    es2.DepthFunc(GL_LESS);
    es2.DepthMask(GL_TRUE);
    es2.Disable(GL_CULL_FACE);
    es2.CullFace(GL_BACK);
    es2.FrontFace(GL_CCW);
    es2.ClearColor(0, 0, 0, 0);
    es2.ClearDepthf(1);
    es2.BindTexture(GL_TEXTURE_2D, 0);
    es2.UseProgram(0);
    // Rows go up and come back packed by the layer itself.
    es2.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    es2.PixelStorei(GL_PACK_ALIGNMENT, 4);
    GLint viewport[4];
    // The viewport ES 2 starts with becomes both GL's viewport and the cached one, so the first
    // draw sends no glViewport.
    es2.GetIntegerv(GL_VIEWPORT, viewport);
    memcpy(c.viewport, viewport, sizeof viewport);
    memcpy(c.es.viewport, viewport, sizeof viewport);
    GLint max_size = 0;
    es2.GetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    // A failed or zero query keeps the 2048 default.
    if (max_size > 0) c.es_max_texture_size = max_size;
    // A zero name here means creation failed, and fixedgl_create_context then deletes the context.
    es2.GenBuffers(1, &c.stream_buffer);
    es2.BindBuffer(GL_ARRAY_BUFFER, c.stream_buffer);
    c.es.array_buffer = c.stream_buffer;
    // Matches array_on starting all false.
    for (int a = 0; a < kAttribCount; a++) es2.DisableVertexAttribArray((GLuint)a);  // as EsState starts
}

FixedglContext* fixedgl_create_context() {
    // A null entry point means the ES 2 functions were never loaded.
    if (!es2.CreateProgram) return nullptr;  // never loaded
    FixedglContext* c = new FixedglContext();
    // Each stack starts one deep with identity on top.
    for (MatrixStack* s : {&c->modelview, &c->projection, &c->texture_matrix}) s->entries[0] = mat4_identity();
    c->texture_matrix.limit = 10;
    start_lights(*c);
    start_es_state(*c);
    if (!c->stream_buffer) {
        delete c;
        return nullptr;
    }
    return c;
}

void fixedgl_make_current(FixedglContext* context) { fixedgl_current = context; }

void fixedgl_delete_context(FixedglContext* context) {
    if (!context) return;
    // A list still open from glNewList is freed with the context.
    delete context->compiling;  // a list left open
    // ES objects are released only when this context is current; otherwise only the record is
    // freed.
    if (context == fixedgl_current) {
        release_es_objects(*context);
        fixedgl_current = nullptr;
    }
    delete context;
}

void fixedgl_flush() {
    if (fixedgl_current) {
        // Pending triangles are drawn before the frame counter grows.
        draw_pending(*fixedgl_current, kSeenByFrame);
        fixedgl_current->counts.frames++;
    }
}

void fixedgl_set_discard(bool discard) {
    if (!fixedgl_current) return;
    // Pending triangles go out under the old flag; draw_pending drops them when discard was
    // already on.
    draw_pending(*fixedgl_current, kSeenByDiscard);
    fixedgl_current->discard = discard;
}

FixedglCounts fixedgl_counts() { return fixedgl_current ? fixedgl_current->counts : FixedglCounts(); }
