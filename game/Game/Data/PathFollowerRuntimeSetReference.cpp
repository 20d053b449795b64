/*
 * Describes the runner list to reflection, with PathFollower's full definition included.
 */
#include "game/Game/Data/PathFollowerRuntimeSetReference.h"

#include "game/Game/Race/PathFollower.h"

ENGINE_REFLECT_RECORD(PathFollowerRuntimeSetReference) { Tarnwick::SharedData::References::DescribeReference(type); }
