/*
 * Registers the concrete string reseter, whose behaviour and `runtimeSet` field both come from
 * RuntimeSetReseter.
 */
#include "game/SharedData/RuntimeSets/StringRuntimeSetReseter.h"

#include "engine/core/reflect.h"
#include "game/CommonTools/Utils/ExecutionOrderAttribute.h"

ENGINE_REFLECT(Tarnwick::SharedData::RuntimeSets::StringRuntimeSetReseter, Engine::Component) {
  type.Field("runtimeSet", &Tarnwick::SharedData::RuntimeSets::StringRuntimeSetReseter::runtimeSet);
  // Clearing has to precede the first Add of the scene, hence an order below the default.
  Tarnwick::CommonTools::Utils::ExecutionOrderAttribute(-100).ApplyTo(type);
}
