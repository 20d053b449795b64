/*
 * Describes the runner reference to reflection through the shared reference helper.
 */
#include "game/Game/Data/PathFollowerReference.h"

ENGINE_REFLECT_RECORD(PathFollowerReference) { Tarnwick::SharedData::References::DescribeReference(type); }
