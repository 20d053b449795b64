/*
 * Registers the behaviour base with reflection, naming Asset as its base.
 */
#include "engine/animation/state_machine_behaviour.h"

#include "engine/core/reflect.h"

namespace Engine {

ENGINE_REFLECT(Engine::StateMachineBehaviour, Engine::Asset) {}

}  // namespace Engine
