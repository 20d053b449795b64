/*
 * Compares the target's position with the last one sent at every tick, and steers the agent only
 * when the two differ.
 */
#include "game/PluggableAI/MoveToTarget.h"

#include "engine/core/reflect.h"
#include "engine/core/transform.h"
#include "game/PluggableAI/AgentAIController.h"
#include "game/PluggableAI/ControllerAs.h"

namespace Tarnwick::PluggableAI {

void MoveToTarget::Act(AIController& controller) {
  // The cast comes before the early return, so a wrong controller is reported even while the
  // target stands still.
  Engine::NavMeshAgent& agent = ControllerAs<AgentAIController>(controller, *this).Agent();
  const Engine::Vector3 destination = target.Value()->GetPosition();
  // An unmoved target costs one comparison per tick, with no new path request.
  if (destination == targetPosition_) return;
  targetPosition_ = destination;
  agent.SetDestination(destination);
  agent.SetIsStopped(false);
}

void MoveToTarget::DrawGizmos(AIController& controller) {
  DrawAgentPath(ControllerAs<AgentAIController>(controller, *this));
}

}  // namespace Tarnwick::PluggableAI

ENGINE_REFLECT(Tarnwick::PluggableAI::MoveToTarget, Tarnwick::PluggableAI::Action) {
  type.Field("target", &Tarnwick::PluggableAI::MoveToTarget::target);
  type.Menu(Tarnwick::PluggableAI::Action::ASSET_PATH + "Move To Target", "New Move To Target", 0);
}
