#pragma once
// Mesh: triangle geometry as a data asset, shared by mesh colliders, the renderer and the
// level-building tools. Triangles index into vertices, three indices each, wound clockwise seen
// from the front (left-handed convention).

#include <vector>

#include "engine/core/asset.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Engine {

class Mesh : public Asset {
 public:
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  std::vector<Vector3> normals;  // one per vertex, or empty
  std::vector<Vector2> uv;       // one per vertex, or empty

  /// Whether every index names a vertex and the index count is a multiple of three.
  bool IsValid() const;
};

}  // namespace Engine
