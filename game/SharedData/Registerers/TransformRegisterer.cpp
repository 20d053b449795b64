/*
 * Stores the component's own transform in a shared variable asset at Awake; code that reads the
 * variable earlier still sees its previous value.
 */
#include "game/SharedData/Registerers/TransformRegisterer.h"

#include "engine/core/reflect.h"

namespace Tarnwick::SharedData::Registerers {

void TransformRegisterer::Awake() { transformVariable->value = &GetTransform(); }

}  // namespace Tarnwick::SharedData::Registerers

ENGINE_REFLECT(Tarnwick::SharedData::Registerers::TransformRegisterer, Engine::Component) {
  type.Field("transformVariable", &Tarnwick::SharedData::Registerers::TransformRegisterer::transformVariable);
}
