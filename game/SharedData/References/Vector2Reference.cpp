/*
 * Registers Vector2Reference for level data, leaving its description entirely to
 * DescribeReference.
 */
#include "game/SharedData/References/Vector2Reference.h"

ENGINE_REFLECT_RECORD(Tarnwick::SharedData::References::Vector2Reference) {
  Tarnwick::SharedData::References::DescribeReference(type);
}
