#pragma once

#include "engine/tween/ease.h"
#include "game/PluggableAI/Action.h"

/// Steps a giant back to where it stood when it was created, as its state is entered.
class GoToOriginalPosition : public Tarnwick::PluggableAI::Action {
 public:
  /// Seconds of the frame clock.
  float duration = 0.25f;
  Engine::Ease easing = Engine::Ease::Linear;

  /// Tweens the GiantAIController's entity to its StartPosition.
  void Enter(Tarnwick::PluggableAI::AIController& controller) override;
  /// Nothing: the tween runs on its own.
  void Act(Tarnwick::PluggableAI::AIController&) override {}
};
