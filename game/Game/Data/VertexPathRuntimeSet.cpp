/*
 * Registers the set with a menu entry and names no field, since its items are run-time addresses.
 */
#include "game/Game/Data/VertexPathRuntimeSet.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(VertexPathRuntimeSet, Engine::Asset) {
  type.Menu("Shared Data/Runtime Set/VertexPath", "New VertexPath Runtime Set", 2147483647);
}
