/*
 * Registers the variable as an asset type, with its `value` field and a creation menu entry.
 */
#include "game/Game/Data/PathCreatorVariable.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(PathCreatorVariable, Engine::Asset) {
  type.Field("value", &PathCreatorVariable::value);
  type.Menu("Shared Data/Variable/PathCreator", "New PathCreator Variable", 2147483647);
}
