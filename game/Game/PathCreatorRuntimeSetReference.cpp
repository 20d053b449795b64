/*
 * Describes the record to reflection through the helper shared by references.
 */
#include "game/Game/PathCreatorRuntimeSetReference.h"

ENGINE_REFLECT_RECORD(PathCreatorRuntimeSetReference) { Tarnwick::SharedData::References::DescribeReference(type); }
