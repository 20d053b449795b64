/*
 * Registers Vector2RuntimeSet as an asset with a menu entry; its points are not level data.
 */
#include "game/SharedData/RuntimeSets/Vector2RuntimeSet.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(Tarnwick::SharedData::RuntimeSets::Vector2RuntimeSet, Engine::Asset) {
  type.Menu("Shared Data/Runtime Set/Vector2", "New Vector2 Runtime Set", -8997);
}
