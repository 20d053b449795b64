/*
 * Checks that mesh arrays agree with each other, and registers them as reflected fields.
 */
#include "engine/core/mesh.h"

#include "engine/core/reflect.h"

namespace Engine {

bool Mesh::IsValid() const {
  if (triangles.size() % 3 != 0) return false;
  // With three vertices, 0 to 2 pass while -1 and 3 fail; an empty list passes.
  for (int index : triangles)
    if (index < 0 || static_cast<size_t>(index) >= vertices.size()) return false;
  return (normals.empty() || normals.size() == vertices.size()) && (uv.empty() || uv.size() == vertices.size());
}

ENGINE_REFLECT(Engine::Mesh, Engine::Asset) {
  type.Field("vertices", &Mesh::vertices);
  type.Field("triangles", &Mesh::triangles);
  type.Field("normals", &Mesh::normals);
  type.Field("uv", &Mesh::uv);
}

}  // namespace Engine
