/*
 * Registers EntityVariable as an asset whose entity reference can be set in level data or at run
 * time.
 */
#include "game/SharedData/Variables/EntityVariable.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(Tarnwick::SharedData::Variables::EntityVariable, Engine::Asset) {
  type.Field("value", &Tarnwick::SharedData::Variables::EntityVariable::value);
  type.Menu("Shared Data/Variable/Entity", "New Entity Variable", 200);
}
