/*
 * Registers QuaternionVariable as an asset; the rotation is one field, overriding the all-zero
 * default when set.
 */
#include "game/SharedData/Variables/QuaternionVariable.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(Tarnwick::SharedData::Variables::QuaternionVariable, Engine::Asset) {
  type.Field("value", &Tarnwick::SharedData::Variables::QuaternionVariable::value);
  type.Menu("Shared Data/Variable/Quaternion", "New Quaternion Variable", -9997);
}
