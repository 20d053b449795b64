/*
 * Describes the record to reflection through the helper shared by references.
 */
#include "game/Game/PathFollowerRuntimeSetReference.h"

#include "game/Game/PathFollower.h"

ENGINE_REFLECT_RECORD(PathFollowerRuntimeSetReference) { Tarnwick::SharedData::References::DescribeReference(type); }
