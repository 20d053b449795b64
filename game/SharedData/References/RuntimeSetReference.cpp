/*
 * Registers the four list references with the engine's reflection; all go through one helper, so
 * their field names and field order cannot drift apart.
 */
#include "game/SharedData/References/RuntimeSetReference.h"

#include "engine/core/reflect.h"

namespace Tarnwick::SharedData::References {

ENGINE_REFLECT_RECORD(EntityRuntimeSetReference) { DescribeReference(type); }
ENGINE_REFLECT_RECORD(TransformRuntimeSetReference) { DescribeReference(type); }
ENGINE_REFLECT_RECORD(Vector2RuntimeSetReference) { DescribeReference(type); }
ENGINE_REFLECT_RECORD(Vector3RuntimeSetReference) { DescribeReference(type); }

}  // namespace Tarnwick::SharedData::References
