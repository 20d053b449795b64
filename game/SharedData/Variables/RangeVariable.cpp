/*
 * Registers RangeVariable with FloatVariable as its base; `value` is registered there, so only the
 * two bounds are added here.
 */
#include "game/SharedData/Variables/RangeVariable.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(Tarnwick::SharedData::Variables::RangeVariable, Tarnwick::SharedData::Variables::FloatVariable) {
  type.Field("min", &Tarnwick::SharedData::Variables::RangeVariable::min);
  type.Field("max", &Tarnwick::SharedData::Variables::RangeVariable::max);
  type.Menu("Shared Data/Variable/Range", "New Range Variable", -10098);
}
