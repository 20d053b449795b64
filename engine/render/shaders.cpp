#include "engine/render/shaders.h"

namespace Engine::Shaders {

const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
uniform mat4 model;
uniform mat4 viewProjection;
out vec3 worldPosition;
void main() {
  vec4 world = model * vec4(position, 1.0);
  worldPosition = world.xyz;
  gl_Position = viewProjection * world;
})";

// Face normals from the screen-space derivatives of the position: flat shading for any geometry
// without per-face vertices, turned towards the camera so that winding never matters.
const char* const kLitFragment = R"(#version 330 core
in vec3 worldPosition;
uniform vec4 color;
uniform vec3 cameraPosition;
uniform vec3 lightDirection;
uniform vec3 lightColor;
uniform vec3 ambientColor;
out vec4 fragment;
void main() {
  vec3 normal = cross(dFdx(worldPosition), dFdy(worldPosition));
  normal = length(normal) > 0.0 ? normalize(normal) : vec3(0.0, 1.0, 0.0);
  if (dot(normal, cameraPosition - worldPosition) < 0.0) normal = -normal;
  float diffuse = max(dot(normal, -lightDirection), 0.0);
  fragment = vec4(color.rgb * (ambientColor + lightColor * diffuse), color.a);
})";

const char* const kLineVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 vertexColor;
uniform mat4 viewProjection;
out vec4 lineColor;
void main() {
  lineColor = vertexColor;
  gl_Position = viewProjection * vec4(position, 1.0);
})";

const char* const kLineFragment = R"(#version 330 core
in vec4 lineColor;
out vec4 fragment;
void main() { fragment = lineColor; })";

const char* const kDecalVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
uniform mat4 model;
uniform mat4 viewProjection;
void main() { gl_Position = viewProjection * model * vec4(position, 1.0); })";

// The scene point behind each pixel of the decal's box, from the depth texture, taken into the
// box's own space: inside the unit cube it wears the tint.
const char* const kDecalFragment = R"(#version 330 core
uniform sampler2D sceneDepth;
uniform vec2 viewportSize;
uniform mat4 inverseViewProjection;
uniform mat4 worldToBox;
uniform vec4 color;
out vec4 fragment;
void main() {
  vec2 uv = gl_FragCoord.xy / viewportSize;
  float depth = texture(sceneDepth, uv).r;
  if (depth >= 1.0) discard;
  vec4 world = inverseViewProjection * vec4(uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
  vec3 local = (worldToBox * vec4(world.xyz / world.w, 1.0)).xyz;
  if (any(greaterThan(abs(local), vec3(0.5)))) discard;
  fragment = color;
})";

const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
layout(location = 3) in uint shading;
uniform mat4 canvasToClip;
out vec2 fragmentUv;
out vec4 fragmentColor;
flat out uint fragmentShading;
void main() {
  fragmentUv = uv;
  fragmentColor = color;
  fragmentShading = shading;
  gl_Position = canvasToClip * vec4(position, 1.0);
})";

// Colours and sprite texels are premultiplied, so each product is too. Glyph coordinates are in
// atlas texels, so that they survive the atlas growing.
const char* const kUiFragment = R"(#version 330 core
in vec2 fragmentUv;
in vec4 fragmentColor;
flat in uint fragmentShading;
uniform sampler2D sprite;
uniform sampler2D atlas;
uniform vec2 atlasSize;
out vec4 fragment;
void main() {
  if (fragmentShading == 0u)
    fragment = fragmentColor * texture(sprite, fragmentUv);
  else if (fragmentShading == 1u)
    fragment = fragmentColor * texture(atlas, fragmentUv / atlasSize).r;
  else
    fragment = fragmentColor;
})";

}  // namespace Engine::Shaders
