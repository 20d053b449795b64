/*
 * Describes the record to reflection through the helper shared by references.
 */
#include "game/Game/PathFollowerReference.h"

ENGINE_REFLECT_RECORD(PathFollowerReference) { Tarnwick::SharedData::References::DescribeReference(type); }
