// Finding a texture object by name, and whether it can be sampled: lookups
// over the context's records that call nothing else of the layer.
#ifndef QO_FIXEDGL_TEXTURE_LOOKUP_H
#define QO_FIXEDGL_TEXTURE_LOOKUP_H

#include "fixedgl/context.h"

// The texture of a name (the default one for 0); null for a name not in use.
Texture* find_texture(FixedglContext& c, GLuint name);
const Texture* find_texture(const FixedglContext& c, GLuint name);
// The texture object bound now.
Texture& bound_texture(FixedglContext& c);
// A texture that can be sampled as GL would: complete for its filters.
bool texture_complete(const Texture& t);

#endif
