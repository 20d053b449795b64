#pragma once

#include <cstdint>

#include "engine/core/asset.h"

namespace Tarnwick::SharedData::Variables {

/// 32-bit two's complement arithmetic that wraps instead of overflowing. Division truncates
/// toward zero, a divisor of 0 gives 0, and INT32_MIN / -1 wraps to INT32_MIN.
namespace IntArithmetic {
int32_t Add(int32_t a, int32_t b);
int32_t Subtract(int32_t a, int32_t b);
int32_t Multiply(int32_t a, int32_t b);
int32_t Divide(int32_t a, int32_t b);
}  // namespace IntArithmetic

/// A 32-bit int shared by every component that names this asset. Code holding one through an
/// Engine::Ref applies the operators to `*ref`, so a missing or destroyed variable ends the call
/// with the engine's null-reference error naming the field.
class IntVariable : public Engine::Asset {
 public:
  int32_t value = 0;

  operator int32_t() const { return value; }

  /// Stores `newValue`: what an int event of the level data (a level's index as it starts) calls
  /// to keep its value for readers that come later.
  void SetValue(int32_t newValue) { value = newValue; }

  /// Adds (subtracts) 1 to `value` in place and yields this asset; the postfix forms too.
  IntVariable& operator++() { return *this + 1; }
  IntVariable& operator--() { return *this - 1; }
  IntVariable& operator++(int) { return ++*this; }
  IntVariable& operator--(int) { return --*this; }

  /// Stores `value` op `operand` into `value` and yields this asset: unlike FloatVariable's
  /// arithmetic, these change the asset. See IntArithmetic for overflow and division.
  IntVariable& operator+(int32_t operand);
  IntVariable& operator-(int32_t operand);
  IntVariable& operator*(int32_t operand);
  IntVariable& operator/(int32_t operand);

  /// Compares `value` with `operand` (`!=` is the negation of `==`).
  bool operator==(int32_t operand) const { return value == operand; }
  bool operator>(int32_t operand) const { return value > operand; }
  bool operator<(int32_t operand) const { return value < operand; }

  /// Int variables are equal only to themselves: two assets holding the same value are not.
  bool Equals(const Engine::Object* other) const { return other == this; }
  /// `value` itself.
  int32_t HashCode() const { return value; }
};

}  // namespace Tarnwick::SharedData::Variables
