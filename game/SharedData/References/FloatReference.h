#pragma once

#include <cstdint>

#include "game/SharedData/References/VariableReference.h"
#include "game/SharedData/Variables/FloatVariable.h"

namespace Tarnwick::SharedData::References {

/// A float field that means its `Constant` or a FloatVariable (a RangeVariable too).
///
/// The arithmetic goes through `Value()` and never fails. `++`, `--` and the comparisons read or
/// write `Constant` or the variable itself: with `useConstant` false and no variable they end the
/// call with the engine's null-reference error naming the field. Components that allow a missing
/// variable read `Value()` instead. As on FloatVariable, each float operator has an int twin.
struct FloatReference : VariableReference<float, Variables::FloatVariable> {
  /// Adds (subtracts) 1 to `Constant` or to the variable's value, with no fallback; yields this
  /// reference, the postfix forms too.
  FloatReference& operator++() {
    DirectValue() += 1.0f;
    return *this;
  }
  FloatReference& operator--() {
    DirectValue() -= 1.0f;
    return *this;
  }
  FloatReference& operator++(int) { return ++*this; }
  FloatReference& operator--(int) { return --*this; }

  /// `Value()` op `operand`.
  float operator+(float operand) const { return Value() + operand; }
  float operator-(float operand) const { return Value() - operand; }
  float operator*(float operand) const { return Value() * operand; }
  float operator/(float operand) const { return Value() / operand; }
  float operator+(int32_t operand) const { return *this + static_cast<float>(operand); }
  float operator-(int32_t operand) const { return *this - static_cast<float>(operand); }
  float operator*(int32_t operand) const { return *this * static_cast<float>(operand); }
  float operator/(int32_t operand) const { return *this / static_cast<float>(operand); }

  /// Exact comparisons of `Constant`, or of the variable's value read directly, with `operand`
  /// (`!=` is the negation of `==`).
  bool operator==(float operand) const { return DirectValue() == operand; }
  bool operator>(float operand) const { return DirectValue() > operand; }
  bool operator<(float operand) const { return DirectValue() < operand; }
  bool operator==(int32_t operand) const { return *this == static_cast<float>(operand); }
  bool operator>(int32_t operand) const { return *this > static_cast<float>(operand); }
  bool operator<(int32_t operand) const { return *this < static_cast<float>(operand); }

  /// Equal `Value()`s by plain float comparison (NaN is never equal); false for nullptr, true for
  /// this reference itself.
  bool Equals(const FloatReference* other) const { return other && (other == this || other->Value() == Value()); }
  /// Variables::FloatHash of `Value()`.
  int32_t HashCode() const { return Variables::FloatHash(Value()); }
};

}  // namespace Tarnwick::SharedData::References
