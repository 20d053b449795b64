/*
 * Registers the mask with reflection; it has no fields to declare.
 */
#include "engine/ui/rect_mask.h"

#include "engine/core/reflect.h"

namespace Engine {

ENGINE_REFLECT(Engine::RectMask, Engine::UiBehaviour) {}

}  // namespace Engine
