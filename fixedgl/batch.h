// The pending immediate-mode triangles, and the one rule for when they are
// drawn.
#ifndef QO_FIXEDGL_BATCH_H
#define QO_FIXEDGL_BATCH_H

#include <stddef.h>

#include "fixedgl/context.h"

// Pending triangles wait, joined into one draw, while nothing can tell them
// from drawn ones; they go out before anything that could:
enum PendingSeenBy {
    kSeenByFrame,      // the frame is cleared, read back, finished or presented
    kSeenByListDraw,   // a list's draw, which must land on top of them
    kSeenByNewKey,     // triangles under another draw key come next
    kSeenByTexture,    // a texture's texels or parameters change (the key names the texture, not its contents)
    kSeenByListStart,  // glNewList: the system's GL ends its draw there, and so the quads' split
    kSeenByDiscard,    // drawing starts or stops being dropped
};

// Draws the pending triangles now, for the reason given.
void draw_pending(FixedglContext& c, PendingSeenBy reason);

// Appends triangles specified under the current state; the pending ones go
// out first when their key differs.
void batch_triangles(FixedglContext& c, const Vertex* vertices, size_t count);

#endif
