#pragma once

#include "game/SharedData/References/VariableReference.h"
#include "game/SharedData/Variables/TransformVariable.h"

namespace Tarnwick::SharedData::References {

/// A transform field that means its `Constant` or a TransformVariable; none without a variable.
struct TransformReference : VariableReference<Engine::Ref<Engine::Transform>, Variables::TransformVariable> {
  static constexpr bool kReflectedRecord = true;
};

}  // namespace Tarnwick::SharedData::References
