/*
 * Carries out a rival's orders by passing each one to two components of its own entity, the speed
 * controller and the hiding controller, which Awake looks up. Awake therefore has to come before
 * the first Run or Stop.
 */
#include "game/Game/Rivals/RunnerAIController.h"

#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "game/Game/Hiding/HidingController.h"
#include "game/Game/Race/PathFollower.h"
#include "game/Game/Race/SpeedController.h"

void RunnerAIController::Run() {
  speedController->Run();
  hidingController->GetOut();
}

void RunnerAIController::Stop() {
  speedController->Stop();
  hidingController->Hide();
}

// The lookups replace whatever the reflected fields held before, with null too when the entity
// lacks the component.
void RunnerAIController::Awake() {
  AIController::Awake();
  const Engine::Entity& entity = GetEntity();
  pathFollower = entity.GetComponent<::PathFollower>();
  speedController = entity.GetComponent<SpeedController>();
  hidingController = entity.GetComponent<HidingController>();
}

ENGINE_REFLECT(RunnerAIController, Tarnwick::PluggableAI::AIController) {
  type.Field("smartness", &RunnerAIController::smartness);
  type.Field("pathFollower", &RunnerAIController::pathFollower);
  type.Field("speedController", &RunnerAIController::speedController);
  type.Field("hidingController", &RunnerAIController::hidingController);
  type.Method("Run", &RunnerAIController::Run);
  type.Method("Stop", &RunnerAIController::Stop);
}
