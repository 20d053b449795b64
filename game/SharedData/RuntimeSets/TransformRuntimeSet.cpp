/*
 * Registers TransformRuntimeSet as an asset with a menu entry; its members arrive only at run
 * time.
 */
#include "game/SharedData/RuntimeSets/TransformRuntimeSet.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(Tarnwick::SharedData::RuntimeSets::TransformRuntimeSet, Engine::Asset) {
  type.Menu("Shared Data/Runtime Set/Transform", "New Transform Runtime Set", -8998);
}
