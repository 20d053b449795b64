#pragma once

#include "game/SharedData/References/VariableReference.h"
#include "game/SharedData/Variables/FloatVariable.h"

namespace Tarnwick::SharedData::References {

struct FloatReference : VariableReference<float, Variables::FloatVariable> {
  static constexpr bool kReflectedRecord = true;

  /// Writes into `Constant` or the variable; ignored when `useConstant` is false and no variable
  /// is present.
  void SetValue(float value) { Write(value); }
};

}  // namespace Tarnwick::SharedData::References
