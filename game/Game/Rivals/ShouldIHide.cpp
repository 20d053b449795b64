/*
 * Finds the next giant ahead by path time, then compares its straight-line distance in the world
 * with the scaled safe distance.
 */
#include "game/Game/Rivals/ShouldIHide.h"

#include "engine/core/reflect.h"
#include "engine/core/transform.h"
#include "engine/debug/gizmos.h"
#include "game/Game/Giants/GiantAIController.h"
#include "game/Game/Race/PathFollower.h"
#include "game/Game/Rivals/RunnerAIController.h"
#include "game/PluggableAI/ControllerAs.h"

bool ShouldIHide::Decide(Tarnwick::PluggableAI::AIController& controller) {
  auto& rival = Tarnwick::PluggableAI::ControllerAs<RunnerAIController>(controller, *this);
  const float t = rival.PathFollower().T();
  const GiantAIController* next = nullptr;
  for (const Engine::Ref<GiantAIController>& entry : giants->Items) {
    const GiantAIController* giant = entry.Get();
    // Entries that are gone are skipped. With giants at 0.2, 0.5 and 0.8 and the rival at 0.5, the
    // one at 0.8 is next; stopping at the first match relies on the set's course order.
    if (giant && giant->T() > t) {
      next = giant;
      break;
    }
  }
  // Giants beyond the next one are not looked at, even if they are watching.
  if (!next || !next->IsWatching()) return false;
  const float distance = Engine::Vector3::Distance(rival.GetTransform().GetPosition(), next->PositionOnPath());
  return distance <= safeDistance * rival.SmartnessFactor();
}

void ShouldIHide::DrawGizmos(Tarnwick::PluggableAI::AIController& controller) {
  Engine::Gizmos::DrawWireSphere(controller.GetTransform().GetPosition(), safeDistance);
}

ENGINE_REFLECT(ShouldIHide, Tarnwick::PluggableAI::Decision) {
  type.Field("giants", &ShouldIHide::giants);
  type.Field("safeDistance", &ShouldIHide::safeDistance);
  type.Menu(Tarnwick::PluggableAI::Decision::ASSET_PATH + "Should I Hide?", "New Should I Hide", 0);
}
