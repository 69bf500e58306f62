// The uniforms of the layer's shader programs, one row each:
//   FIXEDGL_UNIFORM(field of UniformLocations, name in the GLSL source)
// Included with FIXEDGL_UNIFORM defined to make the locations' record and
// their lookup when a program is linked.
FIXEDGL_UNIFORM(projection, uProjection)
FIXEDGL_UNIFORM(modelview, uModelView)
FIXEDGL_UNIFORM(normal_matrix, uNormalMatrix)
FIXEDGL_UNIFORM(texture_matrix, uTextureMatrix)
FIXEDGL_UNIFORM(current, uCurrent)  // colour, normal, texture coordinate for inheriting vertices
FIXEDGL_UNIFORM(material, uMaterial)
FIXEDGL_UNIFORM(scene_ambient, uSceneAmbient)
FIXEDGL_UNIFORM(light_ambient, uLightAmbient)
FIXEDGL_UNIFORM(light_diffuse, uLightDiffuse)
FIXEDGL_UNIFORM(light_specular, uLightSpecular)
FIXEDGL_UNIFORM(light_position, uLightPosition)
FIXEDGL_UNIFORM(light_attenuation, uLightAttenuation)
FIXEDGL_UNIFORM(light_spot, uLightSpot)
FIXEDGL_UNIFORM(fog_color, uFogColor)
FIXEDGL_UNIFORM(fog_params, uFogParams)
FIXEDGL_UNIFORM(sampler, uTexture)
