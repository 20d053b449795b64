/*
 * Turns an entity's box, mesh or solid colliders into world-space triangles for the navigation
 * mesh build. The navigation system calls CollectTriangles while it rebuilds, and the sources
 * append in turn to one shared geometry. Triangles must end up clockwise seen from outside, since
 * the winding decides which faces count as facing up. Enabling or disabling only sets a flag, so
 * many sources changing before the mesh is next used cost one rebuild.
 */
#include "engine/nav/nav_mesh_source.h"

#include <array>

#include "engine/core/errors.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/navigation_system.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/primitive_colliders.h"

namespace Engine {

namespace {

/// Adds a, b, c wound clockwise seen from outside a convex solid whose centre is `inside`.
void AddOutward(NavMeshGeometry& geometry, Vector3 a, Vector3 b, Vector3 c, Vector3 inside) {
  const Vector3 normal = Vector3::Cross(b - a, c - a);
  // A negative dot product means the normal points towards the centre, so swapping two corners
  // turns the face round. The solid being convex makes one corner enough to decide.
  if (Vector3::Dot(normal, a - inside) < 0) std::swap(b, c);
  geometry.AddTriangle(a, b, c);
}

void AddBox(NavMeshGeometry& geometry, const Transform& transform, Vector3 center, Vector3 size) {
  // Corner i has its x, y and z at the box's maximum where bit 0, 1 and 2 of i are set. Winding
  // is taken from the placed corners, so mirroring scales keep the faces pointing outwards.
  std::array<Vector3, 8> corner;
  for (int i = 0; i < 8; ++i) {
    const Vector3 sign{i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f};
    // Corner 5 has bits 0 and 2 set: for a size of (4, 1, 2) it lies at center + (2, -0.5, 1)
    // before the transform.
    corner[i] = transform.TransformPoint(center + Vector3::Scale(size, sign));
  }
  const Vector3 inside = transform.TransformPoint(center);
  static constexpr int kFaces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                       {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  // Each face is split along its first and third corner: {2, 6, 7, 3}, the top, gives 2, 6, 7 and
  // 2, 7, 3.
  for (const auto& f : kFaces) {
    AddOutward(geometry, corner[f[0]], corner[f[1]], corner[f[2]], inside);
    AddOutward(geometry, corner[f[0]], corner[f[2]], corner[f[3]], inside);
  }
}

void AddMesh(NavMeshGeometry& geometry, const Transform& transform, const Mesh& source, Vector3 offset) {
  // Checked before anything is appended, so a rejected mesh adds no vertices or triangles.
  if (!source.IsValid() || source.triangles.empty())
    throw AuthoringError("the mesh '" + source.GetPath() + "' has no triangles or an index out of range");
  // A mirroring scale turns clockwise triangles anticlockwise; swap two corners to undo it.
  const Vector3 scale = transform.LossyScale();
  // Negative for an odd number of negative axes: (-1, 1, 1) mirrors, while (-1, -1, 1) is only a
  // half turn.
  const bool mirrored = scale.x * scale.y * scale.z < 0;
  // Must be read before the vertices are appended. After one box, which adds 36 vertices, the
  // mesh's index 2 becomes 38.
  const int first = static_cast<int>(geometry.vertices.size());
  for (Vector3 v : source.vertices) geometry.vertices.push_back(transform.TransformPoint(v + offset));
  for (size_t i = 0; i < source.triangles.size(); i += 3) {
    const int a = source.triangles[i], b = source.triangles[i + 1], c = source.triangles[i + 2];
    geometry.triangles.insert(geometry.triangles.end(),
                              {first + a, first + (mirrored ? c : b), first + (mirrored ? b : c)});
  }
}

}  // namespace

void NavMeshSource::CollectTriangles(NavMeshGeometry& geometry) const {
  const Transform& transform = GetTransform();
  switch (shape) {
    case NavMeshSourceShape::Box:
      return AddBox(geometry, transform, center, size);
    case NavMeshSourceShape::Mesh:
      return AddMesh(geometry, transform, mesh.Require(), Vector3::Zero());
    case NavMeshSourceShape::Colliders:
      for (const BoxCollider* box : GetEntity().GetComponents<BoxCollider>())
        if (box->IsEnabled() && !box->isTrigger) AddBox(geometry, transform, box->center, box->size);
      for (const MeshCollider* collider : GetEntity().GetComponents<MeshCollider>())
        if (collider->IsEnabled() && !collider->isTrigger)
          AddMesh(geometry, transform, collider->sharedMesh.Require(), collider->center);
      return;
  }
}

void NavMeshSource::OnEnable() { GetWorld().GetService<NavigationSystem>().MarkGeometryChanged(); }

void NavMeshSource::OnDisable() { GetWorld().GetService<NavigationSystem>().MarkGeometryChanged(); }

}  // namespace Engine

ENGINE_REFLECT(Engine::NavMeshSource, Engine::Component) {
  using Engine::NavMeshSource;
  type.Field("shape", &NavMeshSource::shape);
  type.Field("center", &NavMeshSource::center);
  type.Field("size", &NavMeshSource::size);
  type.Field("mesh", &NavMeshSource::mesh);
}
