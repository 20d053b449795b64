/*
 * Packs colours and appends quads and triangles to a mesh. Each shape brings its own vertices, and
 * its indices are offset by the vertex count before it.
 */
#include "engine/ui/ui_mesh.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void PackColor(Color color, uint8_t (&rgba)[4]) {
  const float a = std::clamp(color.a, 0.0f, 1.0f);
  const auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  // White at alpha 0.5 packs to 128 in all four channels, as 127.5 rounds up.
  rgba[0] = byte(color.r * a);
  rgba[1] = byte(color.g * a);
  rgba[2] = byte(color.b * a);
  rgba[3] = byte(a);
}

void UiMesh::AddQuad(const UiVertex (&corners)[4]) {
  // Must be read before the insert: with 4 vertices present, the quad's indices are 4, 5, 6, 6, 7,
  // 4.
  const auto base = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), std::begin(corners), std::end(corners));
  for (uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) indices.push_back(base + i);
}

void UiMesh::AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
  const auto base = static_cast<uint32_t>(vertices.size());
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
  for (uint32_t i : {0u, 1u, 2u}) indices.push_back(base + i);
}

}  // namespace Engine
