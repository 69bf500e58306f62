// Immediate mode: glBegin/glEnd and the vertex calls. Vertices are taken to
// eye space on the CPU as they come, so matrix changes between primitives do
// not part the batch they are drawn in; a list being compiled keeps them as
// given.
#include "fixedgl/immediate.h"

#include <string.h>

#include <algorithm>

#include "fixedgl/batch.h"
#include "fixedgl/list_compile.h"
#include "fixedgl/matrices.h"
#include "fixedgl/triangulate.h"

void do_glBegin(FixedglContext& c, GLenum mode) {
    // Points and lines too: refused loudly rather than left out of the picture.
    if (!primitive_mode_drawn(mode)) {
        set_error(c, GL_INVALID_ENUM);
        return;
    }
    c.primitive.mode = mode;
    c.primitive.inside = true;
    c.primitive.eye.clear();
    c.primitive.object.clear();
    if (c.compiling) c.compiling->primitive_first_op = c.compiling->list.ops.size();
}

namespace {

bool clipped(const Mat4& projection, const std::vector<Vertex>& eye) {
    for (const Vertex& v : eye) {
        float p[4];
        mat4_transform(projection, v.position, p);
        float w = p[3];
        if (p[0] < -w || p[0] > w || p[1] < -w || p[1] > w || p[2] < -w || p[2] > w) return true;
    }
    return false;
}

void append_quads(std::vector<Vertex>& out, const Vertex* corners, size_t quads, QuadSplit split) {
    const unsigned* order = quad_corners(split);
    for (size_t q = 0; q < quads; q++)
        for (int k = 0; k < 6; k++) out.push_back(corners[4 * q + order[k]]);
}

// Immediate-mode quads: one split for the whole run they join.
void batch_quads(FixedglContext& c, const std::vector<Vertex>& eye) {
    size_t quads = eye.size() / 4;
    QuadRun& run = c.quad_run;
    bool any_clipped = clipped(top(c.projection), eye);
    bool joins = run.open && run.state_serial == c.state_serial && run.modelview_serial == c.modelview_serial &&
                 !c.batch.vertices.empty();
    if (joins && any_clipped && !run.clipped) {
        // The run's earlier quads go over to the other diagonal with it.
        std::vector<Vertex> resplit;
        append_quads(resplit, run.corners.data(), run.corners.size() / 4, kSplitSecondFourth);
        std::copy(resplit.begin(), resplit.end(), c.batch.vertices.begin() + (ptrdiff_t)run.first);
        run.clipped = true;
    }
    std::vector<Vertex> triangles;
    append_quads(triangles, eye.data(), quads, (joins ? run.clipped : any_clipped) ? kSplitSecondFourth : kSplitFirstThird);
    batch_triangles(c, triangles.data(), triangles.size());
    if (!joins) {
        run.open = true;
        run.clipped = any_clipped;
        run.first = c.batch.vertices.size() - triangles.size();
        run.corners.clear();
    }
    run.corners.insert(run.corners.end(), eye.begin(), eye.begin() + (ptrdiff_t)(quads * 4));
    run.state_serial = c.state_serial;
    run.modelview_serial = c.modelview_serial;
}

}  // namespace

void do_glEnd(FixedglContext& c) {
    Primitive& p = c.primitive;
    if (!p.inside) {
        set_error(c, GL_INVALID_OPERATION);
        return;
    }
    p.inside = false;
    static thread_local std::vector<unsigned> indices;
    static thread_local std::vector<Vertex> triangles;
    if (ListBuilder* b = c.compiling) {
        triangulate(p.mode, p.object.size(), kSplitSecondFourth, indices);
        triangles.clear();
        for (unsigned i : indices) triangles.push_back(p.object[i]);
        if (!triangles.empty()) record_geometry(c, triangles.data(), triangles.size());
        if (b->mode == GL_COMPILE) return;
    }
    if (c.discard) return;  // its vertices were not kept
    if (p.mode == GL_QUADS) {
        if (p.eye.size() >= 4) batch_quads(c, p.eye);
        return;
    }
    c.quad_run.open = false;
    triangulate(p.mode, p.eye.size(), kSplitFirstThird, indices);
    triangles.clear();
    for (unsigned i : indices) triangles.push_back(p.eye[i]);
    if (!triangles.empty()) batch_triangles(c, triangles.data(), triangles.size());
}

// A vertex with the current attributes: in eye space for drawing now, as
// given for a list (with its flags for attributes the list has not set).
void do_glVertex3f(FixedglContext& c, GLfloat x, GLfloat y, GLfloat z) {
    if (!c.primitive.inside) return;  // outside glBegin/glEnd a vertex does nothing
    Vertex v;
    v.position[0] = x;
    v.position[1] = y;
    v.position[2] = z;
    v.position[3] = 1;
    memcpy(v.normal, c.normal, sizeof v.normal);
    memcpy(v.color, c.color, sizeof v.color);
    memcpy(v.texcoord, c.texcoord, sizeof v.texcoord);
    v.segment = 0;
    v.inherit[0] = v.inherit[1] = v.inherit[2] = 0;
    if (ListBuilder* b = c.compiling) {
        // The list's own attributes where it has set them.
        Vertex o = v;
        if (b->known_color) memcpy(o.color, b->color, sizeof o.color);
        if (b->known_normal) memcpy(o.normal, b->normal, sizeof o.normal);
        if (b->known_texcoord) memcpy(o.texcoord, b->texcoord, sizeof o.texcoord);
        o.inherit[0] = b->known_color ? 0.0f : 1.0f;
        o.inherit[1] = b->known_normal ? 0.0f : 1.0f;
        o.inherit[2] = b->known_texcoord ? 0.0f : 1.0f;
        c.primitive.object.push_back(o);
        if (b->mode == GL_COMPILE) return;
    }
    if (c.discard) return;  // nothing of it will be drawn
    const Mat4& modelview = top(c.modelview);
    float given[4] = {x, y, z, 1};
    mat4_transform(modelview, given, v.position);
    float n[3];
    mat3_transform(current_normal_matrix(c), c.normal, n);
    memcpy(v.normal, n, sizeof n);
    c.primitive.eye.push_back(v);
}
