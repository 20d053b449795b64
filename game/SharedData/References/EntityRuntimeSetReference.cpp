/*
 * Registers the list reference, where `Constant` is a whole vector.
 */
#include "game/SharedData/References/EntityRuntimeSetReference.h"

ENGINE_REFLECT_RECORD(Tarnwick::SharedData::References::EntityRuntimeSetReference) {
  Tarnwick::SharedData::References::DescribeReference(type);
}
