#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/SharedData/References/VariableReference.h"

namespace Engine {
class Transform;
}

/// Keeps its entity at a point beyond the player as seen from a giant: `distance` further along
/// the ground from the giant through the player, at the player's height. Presentation (a camera
/// or look-at target) follows it.
class GiantProjectionOverPlayer : public Engine::Component {
 public:
  /// The player's transform; while there is none the point stays where it is.
  Tarnwick::SharedData::References::TransformReference playerTransform;
  /// The giant the player is seen from.
  Engine::Ref<Engine::Transform> giantTransform;
  /// How far beyond the player the point lies (world units).
  float distance = 5;

  /// After every frame update, so that the player and the giant have moved: places the entity
  /// `distance` beyond the player on the ground direction from the giant, or on the player when
  /// the player stands right above or below the giant.
  void LateUpdate() override;
};
