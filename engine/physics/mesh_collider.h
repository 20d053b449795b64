#pragma once
// MeshCollider: the triangles of a Mesh asset, or their convex hull. Triangle meshes suit static
// and kinematic colliders (Bullet cannot resolve them against each other or move them
// dynamically); a dynamic body needs `convex`.

#include <memory>

#include "engine/core/mesh.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"

class btTriangleIndexVertexArray;

namespace Engine {

class MeshCollider final : public Collider {
 public:
  Ref<Mesh> sharedMesh;
  bool convex = false;

  MeshCollider();
  ~MeshCollider() override;

 private:
  std::unique_ptr<btCollisionShape> BuildShape() const override;
  // The triangles Bullet reads in place; kept with the shape that points into them.
  mutable std::vector<float> vertices_;
  mutable std::vector<int> indices_;
  mutable std::unique_ptr<btTriangleIndexVertexArray> triangles_;
  mutable std::unique_ptr<btCollisionShape> unscaledMesh_;
};

}  // namespace Engine
