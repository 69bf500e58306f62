// The triangles a GL primitive of n vertices is drawn as, as vertex indices
// in threes. Which diagonal a quad is split on shows where its corners'
// colours differ; the system's GL splits a quad drawn in immediate mode from
// its first to its third vertex when no vertex of the draw is clipped and
// from its second to its fourth when one is, and a quad in a display list
// always from its second to its fourth. A quad strip's quads are split from
// their first vertex to their last.
#ifndef QO_FIXEDGL_TRIANGULATE_H
#define QO_FIXEDGL_TRIANGULATE_H

#include <stddef.h>

#include <vector>

#include "fixedgl/gl_api.h"

enum QuadSplit { kSplitFirstThird, kSplitSecondFourth };

// The corners of a quad (0 to 3 around it) its two triangles take, in order.
const unsigned* quad_corners(QuadSplit split);

// The modes drawn here: the ones that make triangles. Points and lines are
// not drawn.
bool primitive_mode_drawn(GLenum mode);
void triangulate(GLenum mode, size_t n, QuadSplit split, std::vector<unsigned>& indices);

#endif
