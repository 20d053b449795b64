/*
 * Hands the entity to the current world in Awake; the world does the moving.
 */
#include "engine/core/dont_destroy_on_load.h"

#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace Engine {

void DontDestroyOnLoad::Awake() { World::Current().DontDestroyOnLoad(GetEntity()); }

ENGINE_REFLECT(Engine::DontDestroyOnLoad, Engine::Component) {}

}  // namespace Engine
