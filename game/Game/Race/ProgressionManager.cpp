/*
 * Rescales the player's path time linearly into race progress, reading the runner and both line
 * positions afresh in Update.
 */
#include "game/Game/Race/ProgressionManager.h"

#include "engine/core/reflect.h"
#include "game/Game/Race/PathFollower.h"

void ProgressionManager::Start() { progression->value = 0; }

void ProgressionManager::Update() {
  const PathFollower* player = playerPathFollower.Value().Get();
  if (!player) return;
  const float start = playerStartT.Value();
  // With start 0.1 and finish 0.9, path time 0.5 gives 0.4 / 0.8 = 0.5; T stops at 1, so progress
  // peaks at 1.125.
  progression->value = (player->T() - start) / (finishLineT.Value() - start);
}

ENGINE_REFLECT(ProgressionManager, Engine::Component) {
  type.Field("playerPathFollower", &ProgressionManager::playerPathFollower);
  type.Field("playerStartT", &ProgressionManager::playerStartT);
  type.Field("finishLineT", &ProgressionManager::finishLineT);
  type.Field("progression", &ProgressionManager::progression);
}
