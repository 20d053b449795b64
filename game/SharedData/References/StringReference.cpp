/*
 * Registers StringReference for level data, delegating the description to the shared
 * DescribeReference.
 */
#include "game/SharedData/References/StringReference.h"

ENGINE_REFLECT_RECORD(Tarnwick::SharedData::References::StringReference) {
  Tarnwick::SharedData::References::DescribeReference(type);
}
