/*
 * Maps texture names to the context's Texture records and checks whether a texture is complete for
 * its minification filter. Name 0 always yields the context's default texture, while other names
 * are found by a linear search of c.textures.
 */
#include "fixedgl/texture_lookup.h"

const Texture* find_texture(const FixedglContext& c, GLuint name) {
    if (name == 0) return &c.default_texture;
    for (const Texture& t : c.textures)
        if (t.name == name) return &t;
    return nullptr;
}

Texture* find_texture(FixedglContext& c, GLuint name) {
    // The const search is reused here; the cast only restores the constness that c already has.
    return const_cast<Texture*>(find_texture(static_cast<const FixedglContext&>(c), name));
}

Texture& bound_texture(FixedglContext& c) {
    Texture* t = find_texture(c, c.bound_texture);
    return t ? *t : c.default_texture;
}

static bool mipmapped(GLenum min_filter) { return min_filter != GL_NEAREST && min_filter != GL_LINEAR; }

bool texture_complete(const Texture& t) {
    const TextureLevel& base = t.levels[0];
    if (base.width <= 0 || base.height <= 0) return false;
    if (!mipmapped(t.min_filter)) return true;
    int w = base.width, h = base.height;
    // Each level halves both sizes, rounding down but not below 1, until the level is 1x1. For
    // example, an 8x2 base needs levels of 4x1, 2x1 and 1x1, all with the base's format.
    for (int level = 1; level < kMaxTextureLevels && (w > 1 || h > 1); level++) {
        w = w > 1 ? w / 2 : 1;
        h = h > 1 ? h / 2 : 1;
        const TextureLevel& l = t.levels[level];
        if (l.width != w || l.height != h || l.base_format != base.base_format) return false;
    }
    return true;
}
