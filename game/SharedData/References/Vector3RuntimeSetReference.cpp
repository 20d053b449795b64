/*
 * Registers Vector3RuntimeSetReference for level data; its description comes from
 * DescribeReference alone.
 */
#include "game/SharedData/References/Vector3RuntimeSetReference.h"

ENGINE_REFLECT_RECORD(Tarnwick::SharedData::References::Vector3RuntimeSetReference) {
  Tarnwick::SharedData::References::DescribeReference(type);
}
