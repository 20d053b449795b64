/*
 * Registers the horizontal group with reflection, under StackLayoutGroup, adding no fields.
 */
#include "engine/ui/horizontal_layout_group.h"

#include "engine/core/reflect.h"

namespace Engine {

ENGINE_REFLECT(Engine::HorizontalLayoutGroup, Engine::StackLayoutGroup) {}

}  // namespace Engine
