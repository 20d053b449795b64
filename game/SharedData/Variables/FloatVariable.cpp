/*
 * Hashes the float variable's value and declares the variable to the engine.
 */
#include "game/SharedData/Variables/FloatVariable.h"

#include <bit>
#include <cmath>

#include "engine/core/reflect.h"

namespace Tarnwick::SharedData::Variables {

int32_t FloatVariable::HashCode() const { return FloatHash(value); }

int32_t FloatHash(float value) {
  // -0.0f also equals 0.0f, so it returns here; its own bits would give INT32_MIN.
  if (value == 0.0f) return 0;
  // NaN has many bit patterns, so one stands for all.
  if (std::isnan(value)) return std::bit_cast<int32_t>(std::nanf(""));
  return std::bit_cast<int32_t>(value);
}

}  // namespace Tarnwick::SharedData::Variables

ENGINE_REFLECT(Tarnwick::SharedData::Variables::FloatVariable, Engine::Asset) {
  type.Field("value", &Tarnwick::SharedData::Variables::FloatVariable::value);
  type.Menu("Shared Data/Variable/Float", "New Float Variable", -10097);
}
