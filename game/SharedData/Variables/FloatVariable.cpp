#include "game/SharedData/Variables/FloatVariable.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(Tarnwick::SharedData::Variables::FloatVariable, Engine::Asset) {
  type.Field("value", &Tarnwick::SharedData::Variables::FloatVariable::value);
  type.Menu("Shared Data/Variable/Float", "New Float Variable", -10097);
}
