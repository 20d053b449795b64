#pragma once

#include <cstdint>

#include "engine/core/asset.h"

namespace Tarnwick::SharedData::Variables {

/// A float shared by every component that names this asset. Writing it notifies no one: readers
/// see the new value the next time they read it. Code holding one through an Engine::Ref applies
/// the operators to `*ref`, so a missing or destroyed variable ends the call with the engine's
/// null-reference error naming the field.
///
/// Each operator taking a float has an int twin: with the implicit conversion to float, an int
/// operand would otherwise make the built-in operator an equally good candidate.
class FloatVariable : public Engine::Asset {
 public:
  float value = 0;

  operator float() const { return value; }

  /// Adds (subtracts) 1 to `value` in place and yields this asset; the postfix forms too.
  FloatVariable& operator++() {
    value += 1.0f;
    return *this;
  }
  FloatVariable& operator--() {
    value -= 1.0f;
    return *this;
  }
  FloatVariable& operator++(int) { return ++*this; }
  FloatVariable& operator--(int) { return --*this; }

  /// `value` op `operand`; the asset is unchanged (unlike IntVariable's arithmetic).
  float operator+(float operand) const { return value + operand; }
  float operator-(float operand) const { return value - operand; }
  float operator*(float operand) const { return value * operand; }
  float operator/(float operand) const { return value / operand; }
  float operator+(int32_t operand) const { return *this + static_cast<float>(operand); }
  float operator-(int32_t operand) const { return *this - static_cast<float>(operand); }
  float operator*(int32_t operand) const { return *this * static_cast<float>(operand); }
  float operator/(int32_t operand) const { return *this / static_cast<float>(operand); }

  /// Exact comparisons of `value` with `operand` (`!=` is the negation of `==`).
  bool operator==(float operand) const { return value == operand; }
  bool operator>(float operand) const { return value > operand; }
  bool operator<(float operand) const { return value < operand; }
  bool operator==(int32_t operand) const { return *this == static_cast<float>(operand); }
  bool operator>(int32_t operand) const { return *this > static_cast<float>(operand); }
  bool operator<(int32_t operand) const { return *this < static_cast<float>(operand); }

  /// Float variables are equal only to themselves: two assets both holding 1 are not equal,
  /// while an asset always equals itself, also when it holds NaN.
  bool Equals(const Engine::Object* other) const { return other == this; }
  /// FloatHash(value).
  int32_t HashCode() const;
};

/// The hash of a float: its bit pattern, with 0 and -0 alike and every NaN alike, so that
/// values that compare equal hash alike.
int32_t FloatHash(float value);

}  // namespace Tarnwick::SharedData::Variables
