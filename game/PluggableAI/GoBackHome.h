#pragma once

#include "game/PluggableAI/Action.h"

namespace Tarnwick::PluggableAI {

/// Sends an AgentAIController's agent back to where the entity was created.
class GoBackHome : public Action {
 public:
  /// Sets the agent's destination to the controller's StartPosition and resumes the agent.
  void Enter(AIController& controller) override;
  /// Nothing: the agent walks on its own.
  void Act(AIController&) override {}
  /// The agent's path.
  void DrawGizmos(AIController& controller) override;
};

}  // namespace Tarnwick::PluggableAI
