/*
 * Registers the concrete Vector3 reseter, which inherits OnEnable and `runtimeSet` from the
 * template.
 */
#include "game/SharedData/RuntimeSets/Vector3RuntimeSetReseter.h"

#include "engine/core/reflect.h"
#include "game/CommonTools/Utils/ExecutionOrderAttribute.h"

ENGINE_REFLECT(Tarnwick::SharedData::RuntimeSets::Vector3RuntimeSetReseter, Engine::Component) {
  type.Field("runtimeSet", &Tarnwick::SharedData::RuntimeSets::Vector3RuntimeSetReseter::runtimeSet);
  // The early order keeps the clearing ahead of components that add points at the default order.
  Tarnwick::CommonTools::Utils::ExecutionOrderAttribute(-100).ApplyTo(type);
}
