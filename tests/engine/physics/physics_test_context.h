#pragma once

#include <functional>
#include <type_traits>
// A scene test context with helpers to place colliders and step whole fixed steps.

#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigid_body.h"
#include "tests/support/scene_test_context.h"

namespace Engine::Testing {

class PhysicsTestContext : public SceneTestContext {
 protected:
  static constexpr float kFixedStep = 0.02f;

  /// A new entity with a component of type T, configured before it joins physics (colliders read
  /// their fields when they join).
  template <class T = BoxCollider>
  T& Place(const char* name, Vector3 position, const std::type_identity_t<std::function<void(T&)>>& configure = {},
           int layer = 0) {
    Entity& entity = world().CreateEntity(name);
    entity.SetActive(false);
    entity.SetLayer(layer);
    entity.GetTransform().SetPosition(position);
    T& component = entity.AddComponent<T>();
    if (configure) configure(component);
    entity.SetActive(true);
    return component;
  }
  static void Trigger(Collider& c) { c.isTrigger = true; }
  /// Runs frames of exactly one fixed step each.
  void FixedSteps(int steps = 1) { Step(steps, kFixedStep); }
  PhysicsWorld& physics() { return world().GetService<PhysicsWorld>(); }
};

}  // namespace Engine::Testing
