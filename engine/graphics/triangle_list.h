#pragma once
// TriangleList: geometry as the renderer uploads it, in the space of the entity that draws it.
// Each three indices make a triangle; normals are not kept, since shading is flat (per face).

#include <vector>

#include "engine/math/vector3.h"

namespace Engine {

struct TriangleList {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
};

}  // namespace Engine
