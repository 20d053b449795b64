#pragma once

#include "engine/core/ref.h"

namespace Tarnwick::PluggableAI {

class AIController;
class Decision;
class State;

/// A question and the states its answers lead to; a plain record stored inside a State or an
/// AIController.
struct Transition {
  static constexpr bool kReflectedRecord = true;

  Engine::Ref<Decision> decision;
  /// Where to go on yes; empty means stay.
  Engine::Ref<State> trueState;
  /// Where to go on no; empty means stay.
  Engine::Ref<State> falseState;

  /// Evaluates the decision for `controller` and asks the controller to go to the state the
  /// answer picks; whether the state changed (an empty pick or the current state changes nothing,
  /// but the decision was still asked). A missing decision is an authoring error.
  bool Test(AIController& controller) const;
};

}  // namespace Tarnwick::PluggableAI
