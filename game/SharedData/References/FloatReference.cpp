/*
 * Registers the float reference's stored fields, not its operators.
 */
#include "game/SharedData/References/FloatReference.h"

ENGINE_REFLECT_RECORD(Tarnwick::SharedData::References::FloatReference) {
  Tarnwick::SharedData::References::DescribeReference(type);
}
