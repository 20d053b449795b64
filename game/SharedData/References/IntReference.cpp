/*
 * Registers the int reference with the common three-field layout.
 */
#include "game/SharedData/References/IntReference.h"

ENGINE_REFLECT_RECORD(Tarnwick::SharedData::References::IntReference) {
  Tarnwick::SharedData::References::DescribeReference(type);
}
