#pragma once

#include "game/PluggableAI/Action.h"

namespace Tarnwick::PluggableAI {

/// Holds an AgentAIController's agent where it stands.
class Idle : public Action {
 public:
  /// Stops the agent (unless it is stopped already), then drops its path.
  void Enter(AIController& controller) override;
  /// Nothing.
  void Act(AIController&) override {}
};

}  // namespace Tarnwick::PluggableAI
