/*
 * Counts the giant's already detected players that stand within a radius of its place on the path,
 * and answers yes when there is at least one. The gizmo uses the same centre and radius, so the
 * sphere drawn is the area tested.
 */
#include "game/Game/Giants/PlayersDetection.h"

#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/core/transform.h"
#include "engine/debug/gizmos.h"
#include "game/Game/Giants/GiantAIController.h"
#include "game/PluggableAI/ControllerAs.h"

bool PlayersDetection::Decide(Tarnwick::PluggableAI::AIController& controller) {
  auto& giant = Tarnwick::PluggableAI::ControllerAs<GiantAIController>(controller, *this);
  const Engine::Vector3 place = giant.PositionOnPath();
  int near = 0;
  // Distances are three-dimensional, so height counts too; an empty list leaves the count at 0 and
  // answers no.
  for (const Engine::Entity* player : giant.DetectedPlayers())
    if (Engine::Vector3::Distance(player->GetTransform().GetPosition(), place) <= maxDistance) ++near;
  return near > 0;
}

void PlayersDetection::DrawGizmos(Tarnwick::PluggableAI::AIController& controller) {
  auto& giant = Tarnwick::PluggableAI::ControllerAs<GiantAIController>(controller, *this);
  Engine::Gizmos::DrawWireSphere(giant.PositionOnPath(), maxDistance);
}

ENGINE_REFLECT(PlayersDetection, Tarnwick::PluggableAI::Decision) {
  type.Field("maxDistance", &PlayersDetection::maxDistance);
  type.Menu(Tarnwick::PluggableAI::Decision::ASSET_PATH + "Players Detection", "New Players Detection", 0);
}
