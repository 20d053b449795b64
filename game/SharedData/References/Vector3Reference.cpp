/*
 * Registers Vector3Reference for level data, with DescribeReference supplying the whole
 * description.
 */
#include "game/SharedData/References/Vector3Reference.h"

ENGINE_REFLECT_RECORD(Tarnwick::SharedData::References::Vector3Reference) {
  Tarnwick::SharedData::References::DescribeReference(type);
}
