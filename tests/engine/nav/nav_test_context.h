#pragma once
// A world with a 20 x 20 m floor (top at y = 0) made of a NavMeshSource box, optionally with a
// 12 m long, 1 m high wall across its middle along x, and helpers to add agents and step time.

#include <string>

#include "engine/core/entity.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/nav/navigation_system.h"
#include "tests/support/scene_test_context.h"

namespace Engine::Testing {

class NavTestContext : public SceneTestContext {
 protected:
  static constexpr int kFramesPerSecond = 20;
  static constexpr double kFrame = 1.0 / kFramesPerSecond;

  NavMeshSource& AddBox(const char* name, Vector3 position, Vector3 size) {
    Entity& entity = world().CreateEntity(name);
    entity.GetTransform().SetPosition(position);
    auto& source = entity.AddComponent<NavMeshSource>();
    source.size = size;
    return source;
  }
  NavMeshSource& AddFloor() { return AddBox("floor", {0, -0.5f, 0}, {20, 1, 20}); }
  NavMeshSource& AddWall() { return AddBox("wall", {0, 0.5f, 0}, {12, 1, 1}); }

  NavMeshAgent& AddAgent(Vector3 position, const char* name = "agent") {
    Entity& entity = world().CreateEntity(name);
    entity.GetTransform().SetPosition(position);
    return entity.AddComponent<NavMeshAgent>();
  }

  NavigationSystem& nav() { return world().GetService<NavigationSystem>(); }
};

/// Horizontal distance; the mesh lies a cell or two above the geometry it was built from.
inline float FlatDistance(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

}  // namespace Engine::Testing
