/*
 * Registers the rotation reference, using the same description as the others.
 */
#include "game/SharedData/References/QuaternionReference.h"

ENGINE_REFLECT_RECORD(Tarnwick::SharedData::References::QuaternionReference) {
  Tarnwick::SharedData::References::DescribeReference(type);
}
