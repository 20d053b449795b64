/*
 * Registers StringRuntimeSet as an asset with a menu entry, exposing no field for its run-time
 * list.
 */
#include "game/SharedData/RuntimeSets/StringRuntimeSet.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(Tarnwick::SharedData::RuntimeSets::StringRuntimeSet, Engine::Asset) {
  type.Menu("Shared Data/Runtime Set/String", "New String Runtime Set", -8998);
}
