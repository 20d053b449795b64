/*
 * Registers the record by handing its description to the shared DescribeReference helper.
 */
#include "game/Game/GiantAIControllerRuntimeSetReference.h"

#include "game/Game/GiantAIController.h"

ENGINE_REFLECT_RECORD(GiantAIControllerRuntimeSetReference) {
  Tarnwick::SharedData::References::DescribeReference(type);
}
