#pragma once
// NavigationSystem: the per-world navigation mesh and the crowd of agents on it (Recast and
// Detour behind a pimpl). The mesh is built from every live NavMeshSource the first time it is
// needed after the set of live sources changed (a scene load, a source enabled or disabled), and
// at once on Rebuild. A rebuild places every agent again at its position and asks again for its
// destination; it costs a full build, so toggling sources every frame is to be avoided.
//
// Agents advance in one Detour crowd step per frame, in Stage::Navigation (on the world's thread):
// after Update and the completed scene loads, before animation, tweens and LateUpdate. The step
// is the frame's scaled delta, at most kMaxStepSeconds, so a long frame slows agents rather than
// letting them cut corners; a paused clock (delta 0) moves nothing.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/expected.h"
#include "engine/core/world.h"
#include "engine/math/vector3.h"
#include "engine/nav/nav_mesh_build_settings.h"
#include "engine/nav/nav_mesh_builder.h"

namespace Engine {

class NavMeshAgent;

class NavigationSystem : public WorldService {
 public:
  static constexpr float kMaxStepSeconds = 0.1f;

  explicit NavigationSystem(World& world);
  ~NavigationSystem() override;

  /// Settings of the next build; changing them marks the mesh for a rebuild.
  const NavMeshBuildSettings& BuildSettings() const { return settings_; }
  void SetBuildSettings(const NavMeshBuildSettings& settings);

  /// The world-space triangles of every live source, in execution order. A source that cannot
  /// give its triangles (a missing mesh) is reported like a failed call and left out.
  NavMeshGeometry CollectGeometry() const;
  /// Builds the mesh now from the live sources. Without sources, or when the build fails, there is
  /// no mesh afterwards (agents wait off the mesh) and the error says why.
  Status Rebuild();
  /// Whether a mesh is built (bringing it up to date first).
  bool HasNavMesh();

  /// Called by sources when they become live or stop being live.
  void MarkGeometryChanged() { geometryChanged_ = true; }

 private:
  friend class NavMeshAgent;
  struct Detour;

  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  bool SetDestination(NavMeshAgent& agent, Vector3 target);
  void ResetPath(NavMeshAgent& agent);
  bool Warp(NavMeshAgent& agent, Vector3 position);
  bool HasPath(const NavMeshAgent& agent) const;
  bool PathPending(const NavMeshAgent& agent) const;
  std::vector<Vector3> Corners(const NavMeshAgent& agent) const;
  float RemainingDistance(const NavMeshAgent& agent) const;

  /// Rebuilds when the sources changed, then places agents that are not on the mesh yet.
  void BringUpToDate();
  void Step();
  /// Adds the agent to the crowd at the nearest mesh point, growing the crowd when needed.
  bool Place(NavMeshAgent& agent);
  bool AddToCrowd(NavMeshAgent& agent);
  void RemakeCrowd(int capacity, float maxRadius);
  void Hold(NavMeshAgent& agent);

  World& world_;
  NavMeshBuildSettings settings_;
  std::unique_ptr<Detour> detour_;
  std::vector<NavMeshAgent*> agents_;  // live agents, placed or not, in the order they became live
  bool geometryChanged_ = true;
};

}  // namespace Engine
