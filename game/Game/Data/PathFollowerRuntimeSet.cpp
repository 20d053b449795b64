/*
 * Registers the runner set as an asset type; PathFollower is included because the set's header
 * only forward-declares it.
 */
#include "game/Game/Data/PathFollowerRuntimeSet.h"

#include "engine/core/reflect.h"
#include "game/Game/Race/PathFollower.h"

ENGINE_REFLECT(PathFollowerRuntimeSet, Engine::Asset) {
  type.Menu("Shared Data/Runtime Set/PathFollower", "New PathFollower Runtime Set", 2147483647);
}
