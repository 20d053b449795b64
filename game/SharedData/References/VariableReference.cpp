/*
 * Gives the engine the field layout of six single-value references; a field added to
 * DescribeReference reaches all of them, so each must have it as a public member.
 */
#include "game/SharedData/References/VariableReference.h"

#include "engine/core/reflect.h"

namespace Tarnwick::SharedData::References {

ENGINE_REFLECT_RECORD(EntityReference) { DescribeReference(type); }
ENGINE_REFLECT_RECORD(TransformReference) { DescribeReference(type); }
ENGINE_REFLECT_RECORD(StringReference) { DescribeReference(type); }
ENGINE_REFLECT_RECORD(Vector2Reference) { DescribeReference(type); }
ENGINE_REFLECT_RECORD(Vector3Reference) { DescribeReference(type); }
ENGINE_REFLECT_RECORD(QuaternionReference) { DescribeReference(type); }

}  // namespace Tarnwick::SharedData::References
