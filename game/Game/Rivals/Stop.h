#pragma once

#include "game/PluggableAI/Action.h"

/// Keeps a rival stopped (and wanting to hide) while its state is current.
class Stop : public Tarnwick::PluggableAI::Action {
 public:
  /// Nothing.
  void Enter(Tarnwick::PluggableAI::AIController&) override {}
  /// RunnerAIController::Stop, at every tick.
  void Act(Tarnwick::PluggableAI::AIController& controller) override;
};
