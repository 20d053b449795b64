/*
 * Turns the fields of a mesh collider into the Bullet shape that PhysicsWorld::Join asks for: a
 * convex hull of the vertices, or a triangle tree behind a scalable wrapper. The caller owns the
 * returned shape, but for triangles the vertex and index buffers and the tree stay in this
 * collider's members. The wrapper points into them, so they must live as long as it is in use.
 */
#include "engine/physics/mesh_collider.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "engine/base/log.h"
#include "engine/core/entity.h"
#include "engine/core/reflect.h"

namespace Engine {

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape() const {
  const std::string& name = GetEntity().GetName();
  const auto refuse = [&](const std::string& why) {
    Log::Error(
        "MeshCollider on '" + name + "': the field 'sharedMesh' " + why + "; the collider is left out of physics",
        name);
    return nullptr;
  };
  const Mesh* mesh = sharedMesh.Get();
  if (!mesh) return refuse("is not set");
  // A hull is made from the vertices alone, so an empty triangle list is refused only when
  // `convex` is off.
  if (!mesh->IsValid() || mesh->vertices.empty() || (!convex && mesh->triangles.empty()))
    return refuse("names a mesh without valid triangles (" + mesh->GetPath() + ")");

  // A shape built earlier goes only now: physics has already let go of it in OnDisable.
  unscaledMesh_.reset();
  // Goes after the tree shape, which points into this array.
  triangles_.reset();
  if (convex) {
    auto hull = std::make_unique<btConvexHullShape>();
    // `false` puts off the bounds update for each point; one recalcLocalAabb after the loop does
    // it for all.
    for (const Vector3& v : mesh->vertices) hull->addPoint(btVector3(v.x, v.y, v.z), false);
    hull->recalcLocalAabb();
    return hull;
  }
  vertices_.clear();
  for (const Vector3& v : mesh->vertices) vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
  indices_ = mesh->triangles;
  // Counts are in triangles and vertices, strides in bytes: 12 indices make 4 triangles. Bullet
  // keeps these pointers, so neither vector may be resized while the shape exists.
  triangles_ = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(indices_.size() / 3), indices_.data(), 3 * static_cast<int>(sizeof(int)),
      static_cast<int>(mesh->vertices.size()), vertices_.data(), 3 * static_cast<int>(sizeof(float)));
  auto bvh = std::make_unique<btBvhTriangleMeshShape>(triangles_.get(), true);
  auto scaled = std::make_unique<btScaledBvhTriangleMeshShape>(bvh.get(), btVector3(1, 1, 1));
  unscaledMesh_ = std::move(bvh);
  // The scaled wrapper lets the entity's scale change without rebuilding the tree.
  return scaled;
}

ENGINE_REFLECT(Engine::MeshCollider, Engine::Collider) {
  type.Field("sharedMesh", &MeshCollider::sharedMesh);
  type.Field("convex", &MeshCollider::convex);
}

}  // namespace Engine
