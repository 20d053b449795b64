#pragma once

#include <vector>

#include "engine/core/asset.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "game/PluggableAI/Action.h"
#include "game/PluggableAI/Transition.h"

namespace Tarnwick::PluggableAI {

class AIController;

/// A state of the machine: the actions to run while it is current and the transitions to test.
/// A shared data asset; the controllers in it keep their own place in the machine. Empty entries
/// are authoring errors and end the call that meets them (NullReferenceError).
class State : public Engine::Asset {
 public:
  // State Settings
  /// Run in array order.
  std::vector<Engine::Ref<Action>> actions;
  /// Tested in array order.
  std::vector<Transition> transitions;
  // Debug
  /// The drawing colour of the controller's gizmos while this state is current.
  Engine::Color gizmosColor{0.5f, 0.5f, 0.5f, 1};

  /// The entry steps, called by AIController::TransitionToState once the state is current: each
  /// action, in order, is logged ("Start " and its name) and entered; then each transition's
  /// decision gets OnStateEnter, in order.
  void EnterState(AIController& controller) const;
  /// The first half of a tick: every action's Act, in order, then the transitions in order until
  /// the first one that changes the controller's state.
  void UpdateState(AIController& controller) const;
  /// Editor drawing of every action, then of every transition's decision.
  void DrawGizmos(AIController& controller) const;
};

}  // namespace Tarnwick::PluggableAI
