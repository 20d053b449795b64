/*
 * Registers TransformReference for level data through the same DescribeReference call as its
 * sibling references.
 */
#include "game/SharedData/References/TransformReference.h"

ENGINE_REFLECT_RECORD(Tarnwick::SharedData::References::TransformReference) {
  Tarnwick::SharedData::References::DescribeReference(type);
}
