/*
 * Registers the set as an asset type with its own menu entry.
 */
#include "game/Game/PathFollowerRuntimeSet.h"

#include "engine/core/reflect.h"
#include "game/Game/PathFollower.h"

ENGINE_REFLECT(PathFollowerRuntimeSet, Engine::Asset) {
  type.Menu("Shared Data/Runtime Set/PathFollower", "New PathFollower Runtime Set", 2147483647);
}
