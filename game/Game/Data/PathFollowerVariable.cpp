/*
 * Makes the shared follower slot known to the reflection system, with one field and a menu entry.
 */
#include "game/Game/Data/PathFollowerVariable.h"

#include "engine/core/reflect.h"
#include "game/Game/Race/PathFollower.h"

ENGINE_REFLECT(PathFollowerVariable, Engine::Asset) {
  type.Field("value", &PathFollowerVariable::value);
  type.Menu("Shared Data/Variable/PathFollower", "New PathFollower Variable", 2147483647);
}
