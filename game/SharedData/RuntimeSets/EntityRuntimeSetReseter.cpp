/*
 * Registers the concrete entity reseter; the clearing itself is inherited from the
 * RuntimeSetReseter template.
 */
#include "game/SharedData/RuntimeSets/EntityRuntimeSetReseter.h"

#include "engine/core/reflect.h"
#include "game/CommonTools/Utils/ExecutionOrderAttribute.h"

ENGINE_REFLECT(Tarnwick::SharedData::RuntimeSets::EntityRuntimeSetReseter, Engine::Component) {
  type.Field("runtimeSet", &Tarnwick::SharedData::RuntimeSets::EntityRuntimeSetReseter::runtimeSet);
  // Must stay below the order of the registering components, or clearing would drop members
  // already added.
  Tarnwick::CommonTools::Utils::ExecutionOrderAttribute(-100).ApplyTo(type);
}
