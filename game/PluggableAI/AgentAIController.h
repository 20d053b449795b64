#pragma once

#include "engine/core/ref.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/PluggableAI/AIController.h"

namespace Tarnwick::PluggableAI {

/// The controller of a character that walks freely on a navigation mesh. Its entity needs a
/// NavMeshAgent, which the navigation-mesh actions and decisions steer; the machine alone turns
/// the entity, so the agent is kept from doing it.
class AgentAIController : public AIController {
 public:
  /// The entity's agent, found at creation. None (or destroyed since) is an authoring error.
  Engine::NavMeshAgent& Agent() const { return agent_.Require(); }

  /// That of AIController, then finds the agent and switches off its turning of the entity and
  /// its alignment with the mesh's up axis. Without an agent it ends with an authoring error.
  void Awake() override;
  /// Stops an agent that is following a path, so that it does not walk on without its machine;
  /// the path is kept.
  void OnDisable() override;

 private:
  Engine::Ref<Engine::NavMeshAgent> agent_;
};

/// Editor drawing of the agent's path: line segments from the entity's position through each
/// corner in turn; nothing while the agent has no path.
void DrawAgentPath(const AgentAIController& controller);

}  // namespace Tarnwick::PluggableAI
