#pragma once

#include "game/SharedData/References/VariableReference.h"
#include "game/SharedData/Variables/QuaternionVariable.h"

namespace Tarnwick::SharedData::References {

/// A rotation field that means its `Constant` or a QuaternionVariable. Its `Constant`, and its
/// `Value()` without a variable, are the identity rotation (unlike the all-zero variable).
struct QuaternionReference : VariableReference<Engine::Quaternion, Variables::QuaternionVariable> {
  static constexpr bool kReflectedRecord = true;
};

}  // namespace Tarnwick::SharedData::References
