/*
 * Turns a decision's answer into a state change, which the controller carries out.
 */
#include "game/PluggableAI/Transition.h"

#include "engine/core/reflect.h"
#include "game/PluggableAI/AIController.h"
#include "game/PluggableAI/Decision.h"
#include "game/PluggableAI/State.h"

namespace Tarnwick::PluggableAI {

bool Transition::Test(AIController& controller) const {
  const bool yes = decision->Decide(controller);
  // An empty pick reaches the controller as null, which it refuses with false; the caller's loop
  // then goes on to the next transition.
  return controller.TransitionToState(yes ? trueState.Get() : falseState.Get());
}

}  // namespace Tarnwick::PluggableAI

ENGINE_REFLECT_RECORD(Tarnwick::PluggableAI::Transition) {
  using Tarnwick::PluggableAI::Transition;
  type.Field("decision", &Transition::decision);
  type.Field("trueState", &Transition::trueState);
  type.Field("falseState", &Transition::falseState);
}
