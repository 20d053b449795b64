/*
 * Answers whether the entity is within a set distance of a target, and draws that range. It stores
 * nothing between calls, so controllers can share one asset.
 */
#include "game/PluggableAI/CheckDistance.h"

#include "engine/core/reflect.h"
#include "engine/core/transform.h"
#include "engine/debug/gizmos.h"
#include "game/PluggableAI/AIController.h"

namespace Tarnwick::PluggableAI {

bool CheckDistance::Decide(AIController& controller) {
  const Engine::Vector3 target = targetTransform.Value()->GetPosition();
  // Strict: with minDistance 1, a target 0.9 away gives yes and one exactly 1 away gives no.
  return Engine::Vector3::Distance(target, controller.GetTransform().GetPosition()) < minDistance;
}

void CheckDistance::DrawGizmos(AIController& controller) {
  // Centred on the entity, so the answer is yes while the target's position lies inside the
  // sphere.
  Engine::Gizmos::DrawWireSphere(controller.GetTransform().GetPosition(), minDistance);
}

}  // namespace Tarnwick::PluggableAI

ENGINE_REFLECT(Tarnwick::PluggableAI::CheckDistance, Tarnwick::PluggableAI::Decision) {
  using Tarnwick::PluggableAI::CheckDistance;
  type.Field("targetTransform", &CheckDistance::targetTransform);
  type.Field("minDistance", &CheckDistance::minDistance);
  type.Menu(Tarnwick::PluggableAI::Decision::ASSET_PATH + "Check Distance", "New Check Distance", 0);
}
