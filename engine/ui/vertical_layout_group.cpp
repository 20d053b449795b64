/*
 * Registers VerticalLayoutGroup with reflection as a StackLayoutGroup, with no fields listed.
 */
#include "engine/ui/vertical_layout_group.h"

#include "engine/core/reflect.h"

namespace Engine {

ENGINE_REFLECT(Engine::VerticalLayoutGroup, Engine::StackLayoutGroup) {}

}  // namespace Engine
