#pragma once

#include <cstdint>

#include "game/SharedData/References/VariableReference.h"
#include "game/SharedData/Variables/IntVariable.h"

namespace Tarnwick::SharedData::References {

/// An int field that means its `Constant` or an IntVariable.
///
/// The arithmetic goes through `Value()` and never fails. `++`, `--` and the comparisons read or
/// write `Constant` or the variable itself: with `useConstant` false and no variable they end the
/// call with the engine's null-reference error naming the field. Components that allow a missing
/// variable read `Value()` instead.
struct IntReference : VariableReference<int32_t, Variables::IntVariable> {
  /// Adds (subtracts) 1 to `Constant` or to the variable's value, wrapping, with no fallback;
  /// yields this reference, the postfix forms too.
  IntReference& operator++() {
    DirectValue() = Variables::IntArithmetic::Add(DirectValue(), 1);
    return *this;
  }
  IntReference& operator--() {
    DirectValue() = Variables::IntArithmetic::Subtract(DirectValue(), 1);
    return *this;
  }
  IntReference& operator++(int) { return ++*this; }
  IntReference& operator--(int) { return --*this; }

  /// `Value()` op `operand`, as Variables::IntArithmetic computes it; nothing is written.
  int32_t operator+(int32_t operand) const { return Variables::IntArithmetic::Add(Value(), operand); }
  int32_t operator-(int32_t operand) const { return Variables::IntArithmetic::Subtract(Value(), operand); }
  int32_t operator*(int32_t operand) const { return Variables::IntArithmetic::Multiply(Value(), operand); }
  int32_t operator/(int32_t operand) const { return Variables::IntArithmetic::Divide(Value(), operand); }

  /// `Constant`, or the variable's value read directly, converted to float and compared with
  /// `operand` (`!=` is the negation of `==`). Int operands are converted to float as well.
  bool operator==(float operand) const { return static_cast<float>(DirectValue()) == operand; }
  bool operator>(float operand) const { return static_cast<float>(DirectValue()) > operand; }
  bool operator<(float operand) const { return static_cast<float>(DirectValue()) < operand; }
  bool operator==(int32_t operand) const { return *this == static_cast<float>(operand); }
  bool operator>(int32_t operand) const { return *this > static_cast<float>(operand); }
  bool operator<(int32_t operand) const { return *this < static_cast<float>(operand); }

  /// Equal `Value()`s; false for nullptr, true for this reference itself.
  bool Equals(const IntReference* other) const { return other && (other == this || other->Value() == Value()); }
  /// `Value()` itself.
  int32_t HashCode() const { return Value(); }
};

}  // namespace Tarnwick::SharedData::References
