/*
 * Registers the concrete Vector2 reseter, so that level data can name a non-template type.
 */
#include "game/SharedData/RuntimeSets/Vector2RuntimeSetReseter.h"

#include "engine/core/reflect.h"
#include "game/CommonTools/Utils/ExecutionOrderAttribute.h"

ENGINE_REFLECT(Tarnwick::SharedData::RuntimeSets::Vector2RuntimeSetReseter, Engine::Component) {
  type.Field("runtimeSet", &Tarnwick::SharedData::RuntimeSets::Vector2RuntimeSetReseter::runtimeSet);
  // Runs ahead of default-order components, so points they add on being enabled survive the
  // clearing.
  Tarnwick::CommonTools::Utils::ExecutionOrderAttribute(-100).ApplyTo(type);
}
