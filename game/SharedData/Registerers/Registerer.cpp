/*
 * Exposes TransformRegisterer to the engine as a component with one field.
 */
#include "game/SharedData/Registerers/Registerer.h"

#include "engine/core/reflect.h"

namespace Tarnwick::SharedData::Registerers {

ENGINE_REFLECT(TransformRegisterer, Engine::Component) {
  // The reflected name is this string, independent of the member's own name.
  type.Field("transformVariable", &TransformRegisterer::variable);
}

}  // namespace Tarnwick::SharedData::Registerers
