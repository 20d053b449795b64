#pragma once

#include <cstdint>

#include "game/SharedData/References/VariableReference.h"
#include "game/SharedData/Variables/IntVariable.h"

namespace Tarnwick::SharedData::References {

struct IntReference : VariableReference<int32_t, Variables::IntVariable> {
  static constexpr bool kReflectedRecord = true;

  /// Writes into `Constant` or the variable; ignored when `useConstant` is false and no variable
  /// is present.
  void SetValue(int32_t value) { Write(value); }
};

}  // namespace Tarnwick::SharedData::References
