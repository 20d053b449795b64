/*
 * Runs one state's actions and transitions for whichever controller is passed in. The methods are
 * const and keep nothing about the controller.
 */
#include "game/PluggableAI/State.h"

#include "engine/core/reflect.h"
#include "game/PluggableAI/AIController.h"
#include "game/PluggableAI/Decision.h"

namespace Tarnwick::PluggableAI {

void State::EnterState(AIController& controller) const {
  for (const Engine::Ref<Action>& entry : actions) {
    Action& action = entry.Require();
    // Logged before the call, so if Enter throws, the trace ends with the action that failed.
    controller.Log("Start " + action.GetName());
    action.Enter(controller);
  }
  for (const Transition& transition : transitions) transition.decision->OnStateEnter(controller);
}

void State::UpdateState(AIController& controller) const {
  // An action that changes the controller's state does not end this loop: the remaining actions of
  // this state still act.
  for (const Engine::Ref<Action>& action : actions) action->Act(controller);
  // Stops at the first change, so array order is priority; a decision whose pick is empty or
  // already current lets the next one be asked.
  for (const Transition& transition : transitions)
    if (transition.Test(controller)) break;
}

void State::DrawGizmos(AIController& controller) const {
  for (const Engine::Ref<Action>& action : actions) action->DrawGizmos(controller);
  for (const Transition& transition : transitions) transition.decision->DrawGizmos(controller);
}

}  // namespace Tarnwick::PluggableAI

ENGINE_REFLECT(Tarnwick::PluggableAI::State, Engine::Asset) {
  using Tarnwick::PluggableAI::State;
  type.Field("actions", &State::actions);
  type.Field("transitions", &State::transitions);
  type.Field("gizmosColor", &State::gizmosColor);
  type.Menu("AI/State", "New State", 0);
}
