/*
 * Registers TransformRuntimeSetReference for level data; DescribeReference does the describing, so
 * no field is named here.
 */
#include "game/SharedData/References/TransformRuntimeSetReference.h"

ENGINE_REFLECT_RECORD(Tarnwick::SharedData::References::TransformRuntimeSetReference) {
  Tarnwick::SharedData::References::DescribeReference(type);
}
