/*
 * Declares the variables that are plain instances of the Variable template, each with its menu
 * label and order.
 */
#include "game/SharedData/Variables/Variable.h"

#include "engine/core/reflect.h"

namespace Tarnwick::SharedData::Variables {

// Lower orders come first: -10099 puts String just ahead of Int (-10098) and Float (-10097), while
// Entity and Transform come last.
ENGINE_REFLECT(StringVariable, Engine::Asset) { DescribeVariable(type, "String", -10099); }
ENGINE_REFLECT(Vector2Variable, Engine::Asset) { DescribeVariable(type, "Vector2", -9999); }
ENGINE_REFLECT(Vector3Variable, Engine::Asset) { DescribeVariable(type, "Vector3", -9998); }
ENGINE_REFLECT(QuaternionVariable, Engine::Asset) { DescribeVariable(type, "Quaternion", -9997); }
ENGINE_REFLECT(EntityVariable, Engine::Asset) { DescribeVariable(type, "Entity", 200); }
ENGINE_REFLECT(TransformVariable, Engine::Asset) { DescribeVariable(type, "Transform", 201); }

}  // namespace Tarnwick::SharedData::Variables
