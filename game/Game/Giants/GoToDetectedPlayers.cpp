/*
 * Averages the positions of the runners seen at the moment of entry and starts one tween towards
 * the projection of that average. The target is fixed then, so runners that move on during the
 * tween do not shift it.
 */
#include "game/Game/Giants/GoToDetectedPlayers.h"

#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_manager.h"
#include "game/Game/Giants/GiantAIController.h"
#include "game/PluggableAI/ControllerAs.h"

void GoToDetectedPlayers::Enter(Tarnwick::PluggableAI::AIController& controller) {
  auto& giant = Tarnwick::PluggableAI::ControllerAs<GiantAIController>(controller, *this);
  const std::vector<Engine::Entity*> players = giant.DetectedPlayers();
  // Also keeps the division below from having a zero count.
  if (players.empty()) return;
  Engine::Vector3 sum;
  for (const Engine::Entity* player : players) sum += player->GetTransform().GetPosition();
  // Runners at x = 2 and x = 6 give x = 4, a point where no runner need be.
  const Engine::Vector3 average = sum / static_cast<float>(players.size());
  Engine::TweenPosition(giant.GetTransform(), giant.Project(average), duration).SetEase(easing);
}

ENGINE_REFLECT(GoToDetectedPlayers, Tarnwick::PluggableAI::Action) {
  type.Field("duration", &GoToDetectedPlayers::duration);
  type.Field("easing", &GoToDetectedPlayers::easing);
  type.Menu(Tarnwick::PluggableAI::Action::ASSET_PATH + "Go To Detected Players", "New Go To Detected Players", 0);
}
