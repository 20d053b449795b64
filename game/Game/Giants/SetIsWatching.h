#pragma once

#include "game/PluggableAI/Action.h"

/// Sets whether a giant is looking down the course, as its state is entered; the rival runners
/// read it (ShouldIHide).
class SetIsWatching : public Tarnwick::PluggableAI::Action {
 public:
  bool isWatching = false;

  /// The GiantAIController's IsWatching becomes `isWatching`.
  void Enter(Tarnwick::PluggableAI::AIController& controller) override;
  /// Nothing.
  void Act(Tarnwick::PluggableAI::AIController&) override {}
};
