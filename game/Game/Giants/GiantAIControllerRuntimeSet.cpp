/*
 * Registers the set of giants as an asset with a menu entry, naming no field of its own.
 */
#include "game/Game/Giants/GiantAIControllerRuntimeSet.h"

#include "engine/core/reflect.h"
#include "game/Game/Giants/GiantAIController.h"

ENGINE_REFLECT(GiantAIControllerRuntimeSet, Engine::Asset) {
  type.Menu("Shared Data/Runtime Set/GiantAIController", "New GiantAIController Runtime Set", 2147483647);
}
