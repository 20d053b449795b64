#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/Game/Data/PathFollowerVariable.h"

/// Publishes a runner (the player, typically): on creation it stores its entity's PathFollower
/// into `pathFollowerVariable`. It never clears the variable; the last registerer created wins.
class PathFollowerRegisterer : public Engine::Component {
 public:
  Engine::Ref<PathFollowerVariable> pathFollowerVariable;

  /// Stores the entity's PathFollower (none when the entity has no PathFollower).
  void Awake() override;
};
