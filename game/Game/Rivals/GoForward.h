#pragma once

#include "game/PluggableAI/Action.h"

/// Keeps a rival running while its state is current.
class GoForward : public Tarnwick::PluggableAI::Action {
 public:
  /// Nothing.
  void Enter(Tarnwick::PluggableAI::AIController&) override {}
  /// RunnerAIController::Run, at every tick.
  void Act(Tarnwick::PluggableAI::AIController& controller) override;
};
