/*
 * Registers EntityRuntimeSet as an asset with a menu entry; `Items` is deliberately not a field.
 */
#include "game/SharedData/RuntimeSets/EntityRuntimeSet.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(Tarnwick::SharedData::RuntimeSets::EntityRuntimeSet, Engine::Asset) {
  type.Menu("Shared Data/Runtime Set/Entity", "New Entity Runtime Set", -8999);
}
