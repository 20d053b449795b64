#pragma once

#include "engine/tween/ease.h"
#include "game/PluggableAI/Action.h"

/// Steps a giant onto the course, to where the runners it sees are, as its state is entered.
class GoToDetectedPlayers : public Tarnwick::PluggableAI::Action {
 public:
  /// Seconds of the frame clock.
  float duration = 0.25f;
  Engine::Ease easing = Engine::Ease::Linear;

  /// Tweens the GiantAIController's entity to its projection (GiantAIController::Project) of the
  /// average world position of every detected runner, near or far. With no runner detected there
  /// is nowhere to go, and the giant stays where it is.
  void Enter(Tarnwick::PluggableAI::AIController& controller) override;
  /// Nothing: the tween runs on its own.
  void Act(Tarnwick::PluggableAI::AIController&) override {}
};
