/*
 * Registers the five named sets as engine assets, each with an entry in the asset-creation menu
 * and no reflected fields.
 */
#include "game/SharedData/RuntimeSets/RuntimeSet.h"

#include "engine/core/reflect.h"

namespace Tarnwick::SharedData::RuntimeSets {

// The label gives the path "Shared Data/Runtime Set/Entity"; -8999 is the lowest order of the
// five.
ENGINE_REFLECT(EntityRuntimeSet, Engine::Asset) { DescribeRuntimeSet(type, "Entity", -8999); }
ENGINE_REFLECT(StringRuntimeSet, Engine::Asset) { DescribeRuntimeSet(type, "String", -8998); }
ENGINE_REFLECT(TransformRuntimeSet, Engine::Asset) { DescribeRuntimeSet(type, "Transform", -8998); }
ENGINE_REFLECT(Vector2RuntimeSet, Engine::Asset) { DescribeRuntimeSet(type, "Vector2", -8997); }
ENGINE_REFLECT(Vector3RuntimeSet, Engine::Asset) { DescribeRuntimeSet(type, "Vector3", -8996); }

}  // namespace Tarnwick::SharedData::RuntimeSets
