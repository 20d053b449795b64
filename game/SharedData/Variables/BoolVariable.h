#pragma once

#include <cstdint>

#include "engine/core/asset.h"

namespace Tarnwick::SharedData::Variables {

/// A bool shared by every component that names this asset; usable directly as a condition.
/// Code holding one through an Engine::Ref applies the operators to `*ref`, so a missing or
/// destroyed variable ends the call with the engine's null-reference error naming the field.
class BoolVariable : public Engine::Asset {
 public:
  bool value = false;

  operator bool() const { return value; }

  /// `value` AND / OR / XOR `operand`; the asset is unchanged.
  bool operator&(bool operand) const { return value && operand; }
  bool operator|(bool operand) const { return value || operand; }
  bool operator^(bool operand) const { return value != operand; }
  /// Compares `value` with `operand` (`!=` is its negation).
  bool operator==(bool operand) const { return value == operand; }

  /// Bool variables are equal by value, whichever assets they are. False for nullptr and for
  /// objects of any other type.
  bool Equals(const Engine::Object* other) const;
  /// 1 for true, 0 for false.
  int32_t HashCode() const { return value ? 1 : 0; }
};

}  // namespace Tarnwick::SharedData::Variables
