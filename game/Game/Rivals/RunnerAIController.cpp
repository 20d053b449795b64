/*
 * Turns a rival's run and stop orders into events and keeps no record of the last order, so a
 * repeated order raises its event again.
 */
#include "game/Game/Rivals/RunnerAIController.h"

#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "game/Game/Race/PathFollower.h"

void RunnerAIController::Run() { Running.Raise(); }

void RunnerAIController::Stop() { Stopped.Raise(); }

void RunnerAIController::Awake() {
  AIController::Awake();
  // Replaces whatever the level data stored in this field with the component on the rival's own
  // entity.
  pathFollower = GetEntity().GetComponent<::PathFollower>();
}

ENGINE_REFLECT(RunnerAIController, Tarnwick::PluggableAI::AIController) {
  type.Field("smartness", &RunnerAIController::smartness);
  type.Field("pathFollower", &RunnerAIController::pathFollower);
  type.Field("Running", &RunnerAIController::Running);
  type.Field("Stopped", &RunnerAIController::Stopped);
  type.Method("Run", &RunnerAIController::Run);
  type.Method("Stop", &RunnerAIController::Stop);
}
