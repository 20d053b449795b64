#pragma once
// NavMeshSource: marks its entity's geometry as walkable (and as an obstacle to what lies under and
// beside it) for the navigation mesh of the loaded scenes. The geometry is a box, a Mesh asset or
// the entity's own solid box and mesh colliders, placed by the entity's transform. Enabling or disabling a source makes
// the navigation system rebuild the mesh before it is next used; moving one takes effect at NavigationSystem::Rebuild.

#include "engine/core/component.h"
#include "engine/core/mesh.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace Engine {

struct NavMeshGeometry;

/// Colliders: the entity's enabled, non-trigger BoxCollider and MeshCollider shapes, as they are
/// when the mesh is built (spheres and capsules are not walkable ground and are left out).
enum class NavMeshSourceShape { Box = 0, Mesh = 1, Colliders = 2 };

class NavMeshSource : public Component {
 public:
  NavMeshSourceShape shape = NavMeshSourceShape::Box;
  Vector3 center;                 // box centre, in the entity's own axes (metres)
  Vector3 size = Vector3::One();  // box size, in the entity's own axes (metres)
  Ref<Mesh> mesh;                 // the walkable triangles when shape is Mesh

  /// Appends this source's triangles, in world space, to `geometry`. A Mesh source without its
  /// mesh throws NullReferenceError; a mesh with bad indices throws AuthoringError.
  void CollectTriangles(NavMeshGeometry& geometry) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Engine
