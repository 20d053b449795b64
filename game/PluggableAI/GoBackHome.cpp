/*
 * Sends the agent home once, on entry; the agent then walks without further calls, and a decision
 * such as PathComplete can tell when it has arrived.
 */
#include "game/PluggableAI/GoBackHome.h"

#include "engine/core/reflect.h"
#include "game/PluggableAI/AgentAIController.h"
#include "game/PluggableAI/ControllerAs.h"

namespace Tarnwick::PluggableAI {

void GoBackHome::Enter(AIController& controller) {
  auto& agentController = ControllerAs<AgentAIController>(controller, *this);
  Engine::NavMeshAgent& agent = agentController.Agent();
  agent.SetDestination(agentController.StartPosition());
  // Idle or a disabled controller may have left the agent stopped, so the flag is cleared along
  // with the new destination.
  agent.SetIsStopped(false);
}

void GoBackHome::DrawGizmos(AIController& controller) {
  DrawAgentPath(ControllerAs<AgentAIController>(controller, *this));
}

}  // namespace Tarnwick::PluggableAI

ENGINE_REFLECT(Tarnwick::PluggableAI::GoBackHome, Tarnwick::PluggableAI::Action) {
  type.Menu(Tarnwick::PluggableAI::Action::ASSET_PATH + "Go Back Home", "New Go Back Home", 0);
}
