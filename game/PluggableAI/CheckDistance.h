#pragma once

#include "game/PluggableAI/Decision.h"
#include "game/SharedData/References/VariableReference.h"

namespace Tarnwick::PluggableAI {

/// Whether the controlled entity is near a target; works with any controller.
class CheckDistance : public Decision {
 public:
  /// Missing is an authoring error.
  SharedData::References::TransformReference targetTransform;
  /// World units.
  float minDistance = 1;

  /// Yes when the target's world position is strictly closer than `minDistance` to the entity's.
  bool Decide(AIController& controller) override;
  /// A wire sphere of radius `minDistance` around the entity.
  void DrawGizmos(AIController& controller) override;
};

}  // namespace Tarnwick::PluggableAI
