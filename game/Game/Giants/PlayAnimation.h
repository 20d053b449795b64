#pragma once

#include <string>

#include "game/PluggableAI/Action.h"

/// Plays a state of a giant's animation state machine as its state is entered.
class PlayAnimation : public Tarnwick::PluggableAI::Action {
 public:
  /// The state to play, on layer 0. An unknown name is warned about by the animator.
  std::string animationName;

  /// Asks the GiantAIController's animation state machine to play `animationName`. A giant
  /// without one is an authoring error.
  void Enter(Tarnwick::PluggableAI::AIController& controller) override;
  /// Nothing.
  void Act(Tarnwick::PluggableAI::AIController&) override {}
};
