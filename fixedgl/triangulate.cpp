// Primitives into triangles, each keeping its primitive's winding.
#include "fixedgl/triangulate.h"

// first_third splits a quad on the diagonal from corner 0 to corner 2, and second_fourth on the
// diagonal from 1 to 3. Both keep the corners' order around the quad.
const unsigned* quad_corners(QuadSplit split) {
    static const unsigned first_third[6] = {0, 1, 2, 0, 2, 3}, second_fourth[6] = {0, 1, 3, 1, 2, 3};
    return split == kSplitFirstThird ? first_third : second_fourth;
}

// This relies on GL_TRIANGLES through GL_POLYGON being consecutive enums, which puts the point and
// line modes outside the range.
bool primitive_mode_drawn(GLenum mode) { return mode >= GL_TRIANGLES && mode <= GL_POLYGON; }

void triangulate(GLenum mode, size_t n, QuadSplit split, std::vector<unsigned>& out) {
    // Trailing vertices that make no whole primitive are dropped; for example, GL_TRIANGLES with n
    // = 7 gives two triangles.
    out.clear();
    auto tri = [&](size_t a, size_t b, size_t c) {
        out.push_back((unsigned)a);
        out.push_back((unsigned)b);
        out.push_back((unsigned)c);
    };
    switch (mode) {
        case GL_TRIANGLES:
            for (size_t i = 0; i + 2 < n; i += 3) tri(i, i + 1, i + 2);
            break;
        case GL_TRIANGLE_STRIP:
            for (size_t i = 0; i + 2 < n; i++) {
                // Odd triangles swap their first two vertices to keep the strip's winding; for
                // example, i = 1 gives (2, 1, 3).
                if (i & 1)
                    tri(i + 1, i, i + 2);
                else
                    tri(i, i + 1, i + 2);
            }
            break;
        case GL_TRIANGLE_FAN:
        case GL_POLYGON:
            // For n = 5, this gives (0,1,2), (0,2,3) and (0,3,4).
            for (size_t i = 1; i + 1 < n; i++) tri(0, i, i + 1);
            break;
        case GL_QUADS: {
            const unsigned* corners = quad_corners(split);
            for (size_t i = 0; i + 3 < n; i += 4) {
                tri(i + corners[0], i + corners[1], i + corners[2]);
                tri(i + corners[3], i + corners[4], i + corners[5]);
            }
            break;
        }
        case GL_QUAD_STRIP:
            // Quad k is vertices 2k, 2k+1, 2k+3, 2k+2 around; split from 2k to 2k+3.
            for (size_t i = 0; i + 3 < n; i += 2) {
                tri(i, i + 1, i + 3);
                tri(i, i + 3, i + 2);
            }
            break;
        default:
            break;  // glBegin refuses the rest
    }
}
