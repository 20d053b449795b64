/*
 * Answers whether the agent has arrived, by comparing two distances it reads from the agent at
 * each call, so nothing is stored in the shared asset.
 */
#include "game/PluggableAI/PathComplete.h"

#include "engine/core/reflect.h"
#include "game/PluggableAI/AgentAIController.h"
#include "game/PluggableAI/ControllerAs.h"

namespace Tarnwick::PluggableAI {

bool PathComplete::Decide(AIController& controller) {
  const Engine::NavMeshAgent& agent = ControllerAs<AgentAIController>(controller, *this).Agent();
  // Equality counts: with a stopping distance of 0, a remaining distance of 0 is a yes.
  return agent.RemainingDistance() <= agent.stoppingDistance;
}

}  // namespace Tarnwick::PluggableAI

ENGINE_REFLECT(Tarnwick::PluggableAI::PathComplete, Tarnwick::PluggableAI::Decision) {
  type.Menu(Tarnwick::PluggableAI::Decision::ASSET_PATH + "Path Complete", "New Path Complete", 0);
}
