/*
 * Registers the bool reference record through the shared field description.
 */
#include "game/SharedData/References/BoolReference.h"

ENGINE_REFLECT_RECORD(Tarnwick::SharedData::References::BoolReference) {
  Tarnwick::SharedData::References::DescribeReference(type);
}
