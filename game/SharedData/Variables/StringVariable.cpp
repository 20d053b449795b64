/*
 * Registers StringVariable as an asset whose text is a level-data field and can be changed at run
 * time.
 */
#include "game/SharedData/Variables/StringVariable.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(Tarnwick::SharedData::Variables::StringVariable, Engine::Asset) {
  type.Field("value", &Tarnwick::SharedData::Variables::StringVariable::value);
  type.Menu("Shared Data/Variable/String", "New String Variable", -10099);
}
