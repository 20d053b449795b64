/*
 * Halts the agent on entry and leaves it without a destination.
 */
#include "game/PluggableAI/Idle.h"

#include "engine/core/reflect.h"
#include "game/PluggableAI/AgentAIController.h"
#include "game/PluggableAI/ControllerAs.h"

namespace Tarnwick::PluggableAI {

void Idle::Enter(AIController& controller) {
  Engine::NavMeshAgent& agent = ControllerAs<AgentAIController>(controller, *this).Agent();
  if (!agent.IsStopped()) agent.SetIsStopped(true);
  // Stopping alone would keep the path, as OnDisable does; dropping it leaves no old route to
  // resume later.
  agent.ResetPath();
}

}  // namespace Tarnwick::PluggableAI

ENGINE_REFLECT(Tarnwick::PluggableAI::Idle, Tarnwick::PluggableAI::Action) {
  type.Menu(Tarnwick::PluggableAI::Action::ASSET_PATH + "Idle", "New Idle", 0);
}
