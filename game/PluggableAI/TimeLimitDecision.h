#pragma once

#include "game/PluggableAI/Decision.h"

namespace Tarnwick::PluggableAI {

/// Whether the controller has been in its current state for longer than a time limit; works with
/// any controller. The machine's starting state counts from time 0, since it is never entered.
class TimeLimitDecision : public Decision {
 public:
  /// Seconds of the frame clock.
  float timeLimit = 3;

  /// Yes when (frame clock now − CurrentStateStartTime) is strictly greater than `timeLimit`.
  bool Decide(AIController& controller) override;
};

}  // namespace Tarnwick::PluggableAI
