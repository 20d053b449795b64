#pragma once

#include "engine/core/asset.h"
#include "engine/core/ref.h"

class PathFollower;

/// A runner's path follower (the player's, typically), shared by every component that names this
/// asset. Filled by a PathFollowerRegisterer; it keeps the last follower registered.
class PathFollowerVariable : public Engine::Asset {
 public:
  Engine::Ref<PathFollower> value;

  operator Engine::Ref<PathFollower>() const { return value; }
};
