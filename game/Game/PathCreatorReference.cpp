/*
 * Describes the record to reflection through the helper shared by references.
 */
#include "game/Game/PathCreatorReference.h"

ENGINE_REFLECT_RECORD(PathCreatorReference) { Tarnwick::SharedData::References::DescribeReference(type); }
