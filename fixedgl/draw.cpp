// One draw on ES 2. Pipeline state, uniforms and attribute pointers are sent
// only where they differ from what ES 2 already holds.
#include "fixedgl/draw.h"

#include <stddef.h>
#include <string.h>

#include "fixedgl/texture_lookup.h"
#include "fixedgl/draw_shortcuts.h"

namespace {

// Used when a source has no modelview or normal matrix, so positions and normals pass through
// unchanged.
const float kIdentity4[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
const float kIdentity3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// Touches ES 2 only when the cached switch differs from the wanted one, and records the new value.
void set_switch(bool& held, bool wanted, GLenum cap) {
    if (held == wanted) return;
    held = wanted;
    if (wanted)
        es2.Enable(cap);
    else
        es2.Disable(cap);
}

// The minification filter ES 2 samples the texture with: its own, or for a
// draw that samples it magnified everywhere the magnification filter, which
// needs no mipmap levels.
void set_min_filter(FixedglContext& c, Texture& t, bool magnified) {
    // es_min_filter remembers what ES 2 holds, so alternating magnified and minified draws costs
    // one call per change. The texture must be bound first because glTexParameteri acts on the
    // bound texture.
    GLenum wanted = magnified ? t.mag_filter : t.min_filter;
    if (t.es_min_filter == wanted) return;
    bind_es_texture(c, t.es_name);
    es2.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, (GLint)wanted);
    t.es_min_filter = wanted;
}

void apply_pipeline(FixedglContext& c, const DrawKey& key, const DrawSource& source) {
    EsState& es = c.es;
    // When blend_copies_source proves every fragment alpha is 1, blending stays off. The blend
    // function is sent only while blending is on; the cached pair keeps its last value and is
    // compared again when blending returns.
    bool blend = key.blend && !blend_copies_source(c, key, source);
    set_switch(es.blend, blend, GL_BLEND);
    if (blend && (es.blend_src != key.blend_src || es.blend_dst != key.blend_dst)) {
        es2.BlendFunc(key.blend_src, key.blend_dst);
        es.blend_src = key.blend_src;
        es.blend_dst = key.blend_dst;
    }
    set_switch(es.depth_test, key.depth_test != 0, GL_DEPTH_TEST);
    // The depth function only matters with the test on, and the same holds for culling's face and
    // winding below. While a switch is off, the cache keeps its last value, so nothing is sent
    // until the switch is on and the value differs.
    if (key.depth_test && es.depth_func != key.depth_func) {
        es2.DepthFunc(key.depth_func);
        es.depth_func = key.depth_func;
    }
    // Without the depth test neither GL nor ES 2 writes depth: the mask matters only with it.
    if (key.depth_test && es.depth_mask != (key.depth_mask != 0)) {
        es2.DepthMask(key.depth_mask ? GL_TRUE : GL_FALSE);
        es.depth_mask = key.depth_mask != 0;
    }
    set_switch(es.cull, key.cull != 0, GL_CULL_FACE);
    if (key.cull && es.cull_face != key.cull_face) {
        es2.CullFace(key.cull_face);
        es.cull_face = key.cull_face;
    }
    if (key.cull && es.front_face != key.front_face) {
        es2.FrontFace(key.front_face);
        es.front_face = key.front_face;
    }
    // All four viewport values are compared at once; any difference resends all of them.
    if (memcmp(es.viewport, key.viewport, sizeof es.viewport) != 0) {
        es2.Viewport(key.viewport[0], key.viewport[1], key.viewport[2], key.viewport[3]);
        memcpy(es.viewport, key.viewport, sizeof es.viewport);
    }
    if (key.textured) {
        Texture* t = find_texture(c, key.texture);
        if (t) {
            // Order matters: sync_texture_parameters writes the texture's own min filter and
            // records it, and set_min_filter then overrides it for a magnified draw. Reversed, a
            // stale sync would undo the magnified filter.
            sync_texture_parameters(c, *t);
            set_min_filter(c, *t, source.texture_magnified);
            // Bound last, because set_min_filter binds only when it changes the filter.
            bind_es_texture(c, t->es_name);
        }
    }
}

// Sends a uniform only when its value differs from the one the program holds.
template <typename T>
bool changed(bool fresh, T& held, const T& wanted) {
    // The comparison is bytewise, so 0.0 and -0.0 count as different and are sent again. A fresh
    // program always sends, whatever held contains.
    if (!fresh && memcmp(&held, &wanted, sizeof(T)) == 0) return false;
    memcpy(&held, &wanted, sizeof(T));
    return true;
}

void upload_uniforms(Program& p, const DrawKey& key, const DrawSource& s) {
    // Until the first upload, every uniform the variant uses is sent regardless of the held
    // copies.
    bool fresh = !p.uploaded;
    DrawUniforms& last = p.last;
    const DrawUniforms& u = key.uniforms;
    if (changed(fresh, last.projection, u.projection)) es2.UniformMatrix4fv(p.at.projection, 1, GL_FALSE, u.projection);
    if (changed(fresh, last.texture_matrix, u.texture_matrix))
        es2.UniformMatrix4fv(p.at.texture_matrix, 1, GL_FALSE, u.texture_matrix);
    // Either fog bit set means some fog mode, including the constant form whose factor
    // use_constant_fog placed in fog_params.
    if (key.variant & (3u << kVariantFogShift)) {
        if (changed(fresh, last.fog_color, u.fog_color)) es2.Uniform4fv(p.at.fog_color, 1, u.fog_color);
        if (changed(fresh, last.fog_params, u.fog_params)) es2.Uniform4fv(p.at.fog_params, 1, u.fog_params);
    }
    float modelview[16], normal[9];
    // Copied into fixed-size locals so changed() compares whole arrays by type, whichever matrix
    // was supplied.
    memcpy(modelview, s.modelview ? s.modelview : kIdentity4, sizeof modelview);
    memcpy(normal, s.normal_matrix ? s.normal_matrix : kIdentity3, sizeof normal);
    if (changed(fresh, p.last_modelview, modelview)) es2.UniformMatrix4fv(p.at.modelview, 1, GL_FALSE, modelview);
    // Three vec4s in a row: colour at 0, normal at 4, texture coordinate at 8.
    if ((key.variant & kVariantInheritMixed) && changed(fresh, p.last_current, s.current))
        es2.Uniform4fv(p.at.current, 3, s.current);
    if (key.variant & kVariantLighting) {
        if (changed(fresh, p.last_normal_matrix, normal))
            es2.UniformMatrix3fv(p.at.normal_matrix, 1, GL_FALSE, normal);
        if (changed(fresh, last.scene_ambient, u.scene_ambient)) es2.Uniform4fv(p.at.scene_ambient, 1, u.scene_ambient);
        // The light count comes from the variant bits. changed() compares each whole field, not
        // only the first lights entries, while ES 2 receives only lights entries.
        int lights = (int)((key.variant & kVariantLightMask) >> kVariantLightShift);
        if (lights > 0) {
            const LightUniforms& l = u.lights;
            LightUniforms& h = last.lights;
            if (changed(fresh, h.ambient, l.ambient)) es2.Uniform4fv(p.at.light_ambient, lights, l.ambient[0]);
            if (changed(fresh, h.diffuse, l.diffuse)) es2.Uniform4fv(p.at.light_diffuse, lights, l.diffuse[0]);
            if (changed(fresh, h.specular, l.specular)) es2.Uniform4fv(p.at.light_specular, lights, l.specular[0]);
            if (changed(fresh, h.position, l.position)) es2.Uniform4fv(p.at.light_position, lights, l.position[0]);
            if (key.variant & kVariantAttenuation) {
                if (changed(fresh, h.attenuation, l.attenuation))
                    es2.Uniform4fv(p.at.light_attenuation, lights, l.attenuation[0]);
                if (changed(fresh, h.spot, l.spot)) es2.Uniform4fv(p.at.light_spot, lights, l.spot[0]);
            }
        }
        const MaterialUniforms* table = s.table ? s.table : &u.material;
        int size = s.table ? s.table_size : 1;
        // last_table_size only grows. For example, after a 3-entry table, a 1-entry draw compares
        // only entry 0; if that matches, nothing is sent, and the shader keeps entries 1 and 2
        // from before. Each entry is four vec4s.
        if (fresh || size > p.last_table_size || memcmp(p.last_table, table, size * sizeof *table) != 0) {
            es2.Uniform4fv(p.at.material, 4 * size, &table[0].v[0][0]);
            memcpy(p.last_table, table, size * sizeof *table);
            if (size > p.last_table_size) p.last_table_size = size;
        }
    }
    // Set once to unit 0; nothing here changes the active texture unit.
    if (fresh && p.at.sampler >= 0) es2.Uniform1i(p.at.sampler, 0);
    p.uploaded = true;
}

void set_array(EsState& es, VertexAttribute a, bool on) {
    if (es.array_on[a] == on) return;
    if (on)
        es2.EnableVertexAttribArray(a);
    else
        es2.DisableVertexAttribArray(a);
    es.array_on[a] = on;
}

// An attribute every vertex takes at replay: a constant, as GL's current
// value is for a disabled array.
void set_constant(EsState& es, VertexAttribute a, const float* v, int size) {
    // Missing components take 0, 0, 0, 1; a 3-float normal gets w = 1.
    float value[4] = {0, 0, 0, 1};
    memcpy(value, v, size * sizeof(float));
    set_array(es, a, false);
    // constant_known starts false, so the first constant for each attribute is always sent.
    if (es.constant_known[a] && memcmp(es.constant[a], value, sizeof value) == 0) return;
    es2.VertexAttrib4fv(a, value);
    memcpy(es.constant[a], value, sizeof value);
    es.constant_known[a] = true;
}

void point_attributes(FixedglContext& c, const DrawSource& s) {
    EsState& es = c.es;
    if (es.array_buffer != s.buffer) {
        es2.BindBuffer(GL_ARRAY_BUFFER, s.buffer);
        es.array_buffer = s.buffer;
    }
    // glVertexAttribPointer captures the buffer bound to GL_ARRAY_BUFFER, so the binding above
    // must come first. The pointers are respecified only when the source buffer changes, since the
    // offsets are the same for every buffer.
    if (es.attribute_buffer != s.buffer) {
        const GLsizei stride = sizeof(Vertex);
        struct Layout {
            VertexAttribute attribute;
            GLint size;
            size_t offset;
        };
        static const Layout layout[] = {
            {kAttribPosition, 4, offsetof(Vertex, position)}, {kAttribNormal, 3, offsetof(Vertex, normal)},
            {kAttribColor, 4, offsetof(Vertex, color)},       {kAttribTexCoord, 4, offsetof(Vertex, texcoord)},
            {kAttribSegment, 1, offsetof(Vertex, segment)},   {kAttribInherit, 3, offsetof(Vertex, inherit)},
        };
        for (const Layout& l : layout)
            es2.VertexAttribPointer(l.attribute, l.size, GL_FLOAT, GL_FALSE, stride, (const void*)l.offset);
        es.attribute_buffer = s.buffer;
    }
    // Position and segment always come from the array; the inherit attribute is read per vertex
    // only when it varies.
    set_array(es, kAttribPosition, true);
    set_array(es, kAttribSegment, true);
    set_array(es, kAttribInherit, s.inherit_varies);
    bool varies = s.inherit_varies;
    // When no vertex varies and this attribute is inherited, every vertex takes the current value,
    // so a constant replaces the array.
    if (!varies && s.inherit[0] != 0)
        set_constant(es, kAttribColor, s.current, 4);
    else
        set_array(es, kAttribColor, true);
    if (!varies && s.inherit[1] != 0)
        set_constant(es, kAttribNormal, s.current + 4, 3);
    else
        set_array(es, kAttribNormal, true);
    if (!varies && s.inherit[2] != 0)
        set_constant(es, kAttribTexCoord, s.current + 8, 4);
    else
        set_array(es, kAttribTexCoord, true);
}

}  // namespace

void bind_es_texture(FixedglContext& c, GLuint es_name) {
    // Every texture binding in the layer goes through here, which keeps es.texture true to ES 2.
    if (c.es.texture == es_name) return;
    es2.BindTexture(GL_TEXTURE_2D, es_name);
    c.es.texture = es_name;
}

void sync_texture_parameters(FixedglContext& c, Texture& t) {
    // Nothing is done before an ES texture exists, or once its parameters are current.
    if (!t.es_parameters_stale || !t.es_name) return;
    bind_es_texture(c, t.es_name);
    // ES 2 has no GL_CLAMP; its nearest is clamping to the edge texel.
    GLenum wrap_s = t.wrap_s == GL_CLAMP ? GL_CLAMP_TO_EDGE : t.wrap_s;
    GLenum wrap_t = t.wrap_t == GL_CLAMP ? GL_CLAMP_TO_EDGE : t.wrap_t;
    es2.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, (GLint)t.min_filter);
    // Recorded so set_min_filter sees the filter just written.
    t.es_min_filter = t.min_filter;
    es2.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, (GLint)t.mag_filter);
    es2.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, (GLint)wrap_s);
    es2.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, (GLint)wrap_t);
    t.es_parameters_stale = false;
}

void draw(FixedglContext& c, const DrawKey& key, const DrawSource& source) {
    // A discarded or empty draw sends nothing and leaves the counters unchanged.
    if (c.discard || source.count == 0) return;
    Program* p = program_for(c, key.variant);
    // A variant with no program is skipped without drawing.
    if (!p) return;
    // The program is made current before the uniforms, because glUniform acts on the current
    // program.
    apply_pipeline(c, key, source);
    if (c.es.program != p->es_program) {
        es2.UseProgram(p->es_program);
        c.es.program = p->es_program;
    }
    upload_uniforms(*p, key, source);
    point_attributes(c, source);
    if (source.indices) {
        if (c.es.element_buffer != source.indices) {
            es2.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, source.indices);
            c.es.element_buffer = source.indices;
        }
        // Indices are 16-bit, so first becomes a byte offset; first = 6 starts 12 bytes into the
        // element buffer.
        es2.DrawElements(GL_TRIANGLES, (GLsizei)source.count, GL_UNSIGNED_SHORT,
                         (const void*)(source.first * sizeof(uint16_t)));
    } else {
        es2.DrawArrays(GL_TRIANGLES, (GLint)source.first, (GLsizei)source.count);
    }
    c.counts.draw_calls++;
    c.counts.vertices += source.count;
}

void release_es_objects(FixedglContext& c) {
    // ES names are deleted, but the records keep them; the context is freed right after.
    for (Program& p : c.programs)
        if (p.es_program) es2.DeleteProgram(p.es_program);
    for (Texture& t : c.textures)
        if (t.es_name) es2.DeleteTextures(1, &t.es_name);
    if (c.default_texture.es_name) es2.DeleteTextures(1, &c.default_texture.es_name);
    for (ListSlot& s : c.lists.slots) {
        if (s.list.es_buffer) es2.DeleteBuffers(1, &s.list.es_buffer);
        if (s.list.es_indices) es2.DeleteBuffers(1, &s.list.es_indices);
    }
    if (c.stream_buffer) es2.DeleteBuffers(1, &c.stream_buffer);
}
