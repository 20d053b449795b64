/*
 * Registers UiBehaviour with reflection as a Component, with no fields listed.
 */
#include "engine/ui/ui_behaviour.h"

#include "engine/core/reflect.h"

namespace Engine {

ENGINE_REFLECT(Engine::UiBehaviour, Engine::Component) {}

}  // namespace Engine
