#pragma once

#include "game/SharedData/References/VariableReference.h"
#include "game/SharedData/Variables/Vector2Variable.h"

namespace Tarnwick::SharedData::References {

/// A 2-vector field that means its `Constant` or a Vector2Variable; (0, 0) without a variable.
struct Vector2Reference : VariableReference<Engine::Vector2, Variables::Vector2Variable> {
  static constexpr bool kReflectedRecord = true;
};

}  // namespace Tarnwick::SharedData::References
