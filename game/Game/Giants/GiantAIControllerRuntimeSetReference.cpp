/*
 * Registers the giant list reference, leaving the choice of fields to the shared DescribeReference
 * helper.
 */
#include "game/Game/Giants/GiantAIControllerRuntimeSetReference.h"

#include "game/Game/Giants/GiantAIController.h"

ENGINE_REFLECT_RECORD(GiantAIControllerRuntimeSetReference) {
  Tarnwick::SharedData::References::DescribeReference(type);
}
