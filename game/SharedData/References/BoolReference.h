#pragma once

#include <cstdint>

#include "game/SharedData/References/VariableReference.h"
#include "game/SharedData/Variables/BoolVariable.h"

namespace Tarnwick::SharedData::References {

/// A bool field that means its `Constant` or a BoolVariable; usable directly as a condition.
/// Every operator goes through `Value()`, so none fails: without a variable it reads false.
struct BoolReference : VariableReference<bool, Variables::BoolVariable> {
  /// `Value()` AND / OR / XOR `operand`.
  bool operator&(bool operand) const { return Value() && operand; }
  bool operator|(bool operand) const { return Value() || operand; }
  bool operator^(bool operand) const { return Value() != operand; }
  /// Compares `Value()` with `operand` (`!=` is its negation).
  bool operator==(bool operand) const { return Value() == operand; }

  /// Equal `Value()`s; false for nullptr, true for this reference itself.
  bool Equals(const BoolReference* other) const { return other && (other == this || other->Value() == Value()); }
  /// 1 when `Value()` is true, else 0.
  int32_t HashCode() const { return Value() ? 1 : 0; }
};

}  // namespace Tarnwick::SharedData::References
