/*
 * Registers the entity reference; its fields come from VariableReference.
 */
#include "game/SharedData/References/EntityReference.h"

ENGINE_REFLECT_RECORD(Tarnwick::SharedData::References::EntityReference) {
  Tarnwick::SharedData::References::DescribeReference(type);
}
