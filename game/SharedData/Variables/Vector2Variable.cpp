/*
 * Registers Vector2Variable as an asset with its vector as the only level-data field and a menu
 * entry.
 */
#include "game/SharedData/Variables/Vector2Variable.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(Tarnwick::SharedData::Variables::Vector2Variable, Engine::Asset) {
  type.Field("value", &Tarnwick::SharedData::Variables::Vector2Variable::value);
  type.Menu("Shared Data/Variable/Vector2", "New Vector2 Variable", -9999);
}
