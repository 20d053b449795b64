/*
 * Registers the base type that ScrollRect looks for among components; it has no fields.
 */
#include "engine/ui/layout_controller.h"

#include "engine/core/reflect.h"

namespace Engine {

ENGINE_REFLECT(Engine::LayoutController, Engine::UiBehaviour) {}

}  // namespace Engine
