#pragma once
// Building navigation-mesh data from triangles, with Recast. The scene's navigation system calls it
// when walkable geometry changes; the level-building tool calls it to bake a mesh into level data.

#include <vector>

#include "engine/base/expected.h"
#include "engine/math/vector3.h"
#include "engine/nav/nav_mesh_build_settings.h"

namespace Engine {

/// Triangles in world space, three indices each into `vertices`, wound clockwise seen from the
/// side an agent walks on (the Mesh convention). Only surfaces facing up within the settings'
/// slope are walkable; every triangle still blocks what lies under and beside it.
struct NavMeshGeometry {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;

  /// Appends one triangle of three new vertices.
  void AddTriangle(Vector3 a, Vector3 b, Vector3 c);
};

/// Detour navigation-mesh data: one tile covering the whole geometry, as dtNavMesh::init reads it.
struct NavMeshData {
  std::vector<unsigned char> bytes;
};

/// Builds the mesh data. Fails (with Recast's reason) when the geometry is empty, has indices out
/// of range, has no walkable area under the settings, or is too large for one tile.
Expected<NavMeshData> BuildNavMeshData(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);

}  // namespace Engine
