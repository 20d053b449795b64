/*
 * Registers the set as an asset type with a creation menu entry.
 */
#include "game/Game/Data/PathCreatorRuntimeSet.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(PathCreatorRuntimeSet, Engine::Asset) {
  type.Menu("Shared Data/Runtime Set/PathCreator", "New PathCreator Runtime Set", 2147483647);
}
