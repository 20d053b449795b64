#pragma once

#include "game/PluggableAI/Decision.h"

namespace Tarnwick::PluggableAI {

/// Whether an AgentAIController's agent has come to the end of its path.
class PathComplete : public Decision {
 public:
  /// Yes when the agent's remaining distance is at most its stopping distance (so also when it
  /// has no destination).
  bool Decide(AIController& controller) override;
};

}  // namespace Tarnwick::PluggableAI
