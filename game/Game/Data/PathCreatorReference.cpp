/*
 * Describes the record to reflection through the helper shared by reference types.
 */
#include "game/Game/Data/PathCreatorReference.h"

ENGINE_REFLECT_RECORD(PathCreatorReference) { Tarnwick::SharedData::References::DescribeReference(type); }
