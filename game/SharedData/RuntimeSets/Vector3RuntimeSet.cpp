/*
 * Registers Vector3RuntimeSet as an asset with a menu entry and leaves `Items` out of reflection.
 */
#include "game/SharedData/RuntimeSets/Vector3RuntimeSet.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(Tarnwick::SharedData::RuntimeSets::Vector3RuntimeSet, Engine::Asset) {
  type.Menu("Shared Data/Runtime Set/Vector3", "New Vector3 Runtime Set", -8996);
}
