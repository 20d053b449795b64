/*
 * Registers the concrete transform reseter, adding only the field and the execution order to the
 * inherited clearing.
 */
#include "game/SharedData/RuntimeSets/TransformRuntimeSetReseter.h"

#include "engine/core/reflect.h"
#include "game/CommonTools/Utils/ExecutionOrderAttribute.h"

ENGINE_REFLECT(Tarnwick::SharedData::RuntimeSets::TransformRuntimeSetReseter, Engine::Component) {
  type.Field("runtimeSet", &Tarnwick::SharedData::RuntimeSets::TransformRuntimeSetReseter::runtimeSet);
  // Without the early order, transforms added before the reseter is enabled would be lost.
  Tarnwick::CommonTools::Utils::ExecutionOrderAttribute(-100).ApplyTo(type);
}
