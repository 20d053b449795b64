/*
 * Registers Vector2RuntimeSetReference for level data by handing its type to DescribeReference.
 */
#include "game/SharedData/References/Vector2RuntimeSetReference.h"

ENGINE_REFLECT_RECORD(Tarnwick::SharedData::References::Vector2RuntimeSetReference) {
  Tarnwick::SharedData::References::DescribeReference(type);
}
