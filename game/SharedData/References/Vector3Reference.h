#pragma once

#include "game/SharedData/References/VariableReference.h"
#include "game/SharedData/Variables/Vector3Variable.h"

namespace Tarnwick::SharedData::References {

/// A 3-vector field that means its `Constant` or a Vector3Variable; (0, 0, 0) without a variable.
struct Vector3Reference : VariableReference<Engine::Vector3, Variables::Vector3Variable> {
  static constexpr bool kReflectedRecord = true;
};

}  // namespace Tarnwick::SharedData::References
