#include "game/SharedData/Variables/IntVariable.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(Tarnwick::SharedData::Variables::IntVariable, Engine::Asset) {
  type.Field("value", &Tarnwick::SharedData::Variables::IntVariable::value);
  type.Menu("Shared Data/Variable/Int", "New Int Variable", -10098);
}
