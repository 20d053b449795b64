/*
 * Declares the five named reseter components to the engine through one template, so that each
 * exposes its set to the level data and takes the same execution order.
 */
#include "game/SharedData/RuntimeSets/RuntimeSetReseter.h"

#include "engine/core/reflect.h"
#include "game/CommonTools/Utils/ExecutionOrderAttribute.h"

namespace Tarnwick::SharedData::RuntimeSets {

namespace {

template <class R>
void DescribeReseter(Engine::TypeBuilder<R>& type) {
  type.Field("runtimeSet", &R::runtimeSet);
  // Shared by all five, so changing the order here moves every reseter at once.
  CommonTools::Utils::ExecutionOrderAttribute(-100).ApplyTo(type);
}

}  // namespace

ENGINE_REFLECT(EntityRuntimeSetReseter, Engine::Component) { DescribeReseter(type); }
ENGINE_REFLECT(StringRuntimeSetReseter, Engine::Component) { DescribeReseter(type); }
ENGINE_REFLECT(TransformRuntimeSetReseter, Engine::Component) { DescribeReseter(type); }
ENGINE_REFLECT(Vector2RuntimeSetReseter, Engine::Component) { DescribeReseter(type); }
ENGINE_REFLECT(Vector3RuntimeSetReseter, Engine::Component) { DescribeReseter(type); }

}  // namespace Tarnwick::SharedData::RuntimeSets
