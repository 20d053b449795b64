/*
 * Passes the component's entity to the world from Awake, not from construction.
 */
#include "engine/core/dont_destroy_on_load.h"

#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace Engine {

void DontDestroyOnLoad::Awake() { GetWorld().DontDestroyOnLoad(GetEntity()); }

ENGINE_REFLECT(Engine::DontDestroyOnLoad, Engine::Component) {}

}  // namespace Engine
