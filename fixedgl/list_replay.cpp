// Replaying display lists: each recorded call runs as it would have run
// then; a draw runs the calls that belong to it, filling its material table
// as it goes, and is then sent as one ES 2 draw under the matrices of the
// moment.
#include "fixedgl/list_replay.h"

#include <string.h>

#include "fixedgl/batch.h"
#include "fixedgl/draw.h"
#include "fixedgl/enables.h"
#include "fixedgl/fog.h"
#include "fixedgl/lighting.h"
#include "fixedgl/list_ops.h"
#include "fixedgl/matrices.h"
#include "fixedgl/raster_state.h"
#include "fixedgl/textures.h"

namespace {

void run_op(FixedglContext& c, const ListOp& op) {
    switch (op.kind) {
#define FIXEDGL_CALL(result, name, parameters, arguments, place, lists, values) \
    FIXEDGL_REPLAY_##lists(kOp_##name, do_##name)
#define FIXEDGL_REPLAY_RECORDED(kind, work) \
    case kind: replay(c, op, work); break;
#define FIXEDGL_REPLAY_EXECUTED(kind, work)
#define FIXEDGL_REPLAY_GEOMETRY(kind, work)
#define FIXEDGL_REPLAY_OWN(kind, work)
#include "fixedgl/gl_calls.h"
#undef FIXEDGL_CALL
        case kOpDraw:
        case kOpSegment: break;  // handled by the caller
    }
}

// Runs the draw at ops[at] with the calls that belong to it; returns the
// index after them.
size_t run_draw(FixedglContext& c, const DisplayList& list, size_t at) {
    const ListDraw& d = list.draws[list.ops[at].draw];
    DrawSource s;
    // Vertices that inherit an attribute take it as it is now.
    memcpy(s.current, c.color, 4 * sizeof(float));
    memcpy(s.current + 4, c.normal, 3 * sizeof(float));
    memcpy(s.current + 8, c.texcoord, 4 * sizeof(float));
    MaterialUniforms table[kMaterialTableSize];
    int entries = 0;
    material_uniforms(c, table[entries++]);
    size_t end = at + 1 + d.inner_ops;
    for (size_t i = at + 1; i < end; i++) {
        if (list.ops[i].kind == kOpSegment) {
            if (entries < kMaterialTableSize) material_uniforms(c, table[entries++]);
        } else {
            run_op(c, list.ops[i]);
        }
    }
    draw_pending(c, kSeenByListDraw);
    DrawKey key;
    build_draw_key(c, key);
    if (d.inherit_varies) key.variant |= kVariantInheritMixed;
    if (entries > 1 && (key.variant & kVariantLighting)) key.variant |= kVariantMaterialTable;
    s.buffer = list.es_buffer;
    s.indices = list.es_indices;
    s.first = d.first;
    s.count = d.count;
    s.modelview = top(c.modelview).m;
    s.normal_matrix = current_normal_matrix(c);
    s.table = table;
    s.table_size = entries;
    s.inherit_varies = d.inherit_varies;
    memcpy(s.inherit, d.inherit, sizeof s.inherit);
    bool inherits_color = d.inherit_varies || d.inherit[0] != 0;
    s.colors_opaque = !d.translucent && (!inherits_color || s.current[3] >= 1);
    draw(c, key, s);
    return end;
}

}  // namespace

void do_glCallList(FixedglContext& c, GLuint name) {
    if (name == 0 || name > c.lists.slots.size() || !c.lists.slots[name - 1].defined) return;
    if (c.call_depth >= kMaxListNesting) return;
    c.call_depth++;
    // Replay neither defines nor deletes lists, so the slot stays where it is.
    const DisplayList& list = c.lists.slots[name - 1].list;
    for (size_t i = 0; i < list.ops.size();) {
        if (list.ops[i].kind == kOpDraw) {
            i = run_draw(c, list, i);
        } else {
            run_op(c, list.ops[i]);
            i++;
        }
    }
    c.call_depth--;
}
