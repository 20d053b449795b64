/*
 * Ties the state machine to a NavMeshAgent that moves the entity while the machine alone turns it.
 * Awake finds the agent, and the actions and decisions then reach it through Agent().
 */
#include "game/PluggableAI/AgentAIController.h"

#include "engine/core/entity.h"
#include "engine/core/errors.h"
#include "engine/core/reflect.h"
#include "engine/core/transform.h"
#include "engine/debug/gizmos.h"

namespace Tarnwick::PluggableAI {

void AgentAIController::Awake() {
  // The base records StartPosition here, which GoBackHome later sends the agent to.
  AIController::Awake();
  agent_ = GetEntity().GetComponent<Engine::NavMeshAgent>();
  if (!agent_) throw Engine::AuthoringError("AgentAIController needs a NavMeshAgent on its entity");
  agent_->updateRotation = false;
  agent_->updateUpAxis = false;
}

void AgentAIController::OnDisable() {
  // Get rather than Agent(), which would raise an authoring error if the agent is already gone.
  Engine::NavMeshAgent* agent = agent_.Get();
  if (agent && agent->HasPath() && !agent->IsStopped()) agent->SetIsStopped(true);
}

void DrawAgentPath(const AgentAIController& controller) {
  const Engine::NavMeshAgent& agent = controller.Agent();
  if (!agent.HasPath()) return;
  Engine::Vector3 from = controller.GetTransform().GetPosition();
  for (const Engine::Vector3& corner : agent.Corners()) {
    Engine::Gizmos::DrawLine(from, corner);
    // Each segment starts where the last ended: corners A and B give entity to A, then A to B.
    from = corner;
  }
}

}  // namespace Tarnwick::PluggableAI

ENGINE_REFLECT(Tarnwick::PluggableAI::AgentAIController, Tarnwick::PluggableAI::AIController) {}
