#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/Game/Data/PathFollowerRuntimeSet.h"

/// Lists its entity's runner while it is live: a runner whose entity is deactivated leaves the
/// set, and joins it again at the end when reactivated.
class PathFollowerRuntimeSetRegisterer : public Engine::Component {
 public:
  Engine::Ref<PathFollowerRuntimeSet> pathFollowerRuntimeSet;
  /// The entity's PathFollower, found on creation. Public so that an entity without one is named
  /// in the error line.
  Engine::Ref<PathFollower> pathFollower;

  /// Finds the entity's PathFollower.
  void Awake() override;
  /// Adds the runner.
  void OnEnable() override;
  /// Removes it.
  void OnDisable() override;
};
