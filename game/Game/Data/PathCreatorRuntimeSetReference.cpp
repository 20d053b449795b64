/*
 * Describes the list reference to reflection through the shared reference helper.
 */
#include "game/Game/Data/PathCreatorRuntimeSetReference.h"

ENGINE_REFLECT_RECORD(PathCreatorRuntimeSetReference) { Tarnwick::SharedData::References::DescribeReference(type); }
