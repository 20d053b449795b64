#pragma once
// UiMesh: the triangles a graphic is drawn with. Built in the element's own space by the graphic,
// then placed in its canvas's space by the UI system, which joins a canvas's meshes into batches.

#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Engine {

/// How the fragment of a vertex is coloured.
enum class UiShading : uint8_t {
  /// The vertex colour times the batch's sprite texture at `uv` (0..1).
  Sprite = 0,
  /// The vertex colour times the glyph atlas's coverage at `uv`, given in atlas texels, so that
  /// coordinates stay valid when the atlas grows.
  Glyph = 1,
  /// The vertex colour alone.
  Plain = 2,
};

struct UiVertex {
  Vector3 position;
  Vector2 uv;
  /// Premultiplied by its alpha, 8 bits a channel.
  uint8_t rgba[4] = {255, 255, 255, 255};
  UiShading shading = UiShading::Plain;
  uint8_t padding[3] = {};
};

/// Premultiplies `color` (clamped to 0..1) and rounds it to 8 bits a channel.
void PackColor(Color color, uint8_t (&rgba)[4]);

struct UiMesh {
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle, into vertices

  /// Empties the mesh and keeps its storage, so that a mesh rebuilt every frame allocates nothing.
  void Clear() {
    vertices.clear();
    indices.clear();
  }
  /// A quad from its corners in the order bottom-left, top-left, top-right, bottom-right.
  void AddQuad(const UiVertex (&corners)[4]);
  void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
};

}  // namespace Engine
