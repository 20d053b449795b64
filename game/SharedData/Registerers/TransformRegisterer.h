#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/SharedData/Variables/TransformVariable.h"

namespace Tarnwick::SharedData::Registerers {

/// Publishes its entity's transform in a TransformVariable so that others can reach it.
class TransformRegisterer : public Engine::Component {
 public:
  /// Level data: where the transform goes. Serialised and meant as private; public because the
  /// engine's reflection reads public members.
  Engine::Ref<Variables::TransformVariable> transformVariable;

  /// On creation: writes this entity's transform into `transformVariable`. It is never cleared,
  /// also not on disabling or destruction, so the last registerer created wins. A missing
  /// variable is the null-reference error.
  void Awake() override;
};

}  // namespace Tarnwick::SharedData::Registerers
