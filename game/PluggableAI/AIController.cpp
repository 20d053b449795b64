#include "game/PluggableAI/AIController.h"

#include <string>
#include <utility>

#include "engine/base/log.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/debug/gizmos.h"
#include "game/PluggableAI/State.h"

namespace Tarnwick::PluggableAI {

bool AIController::TransitionToState(State* nextState) {
  if (!nextState || nextState == currentState.Get()) return false;
  Log("Transition to " + nextState->GetName());
  currentState = nextState;
  nextState->EnterState(*this);
  // Only after the entry steps: an Enter or OnStateEnter that measures time in the state still
  // reads the entry time of the state being left.
  currentStateStartTime_ = Engine::Time::GetTime();
  return true;
}

float AIController::TimeInState() const { return static_cast<float>(Engine::Time::GetTime() - currentStateStartTime_); }

void AIController::Log(std::string_view message) const {
  if (verbose) Engine::Log::Info(message, GetEntity().GetName());
}

void AIController::Awake() { startPosition_ = GetTransform().GetPosition(); }

void AIController::OnEnable() {
  if (std::exchange(enabledBefore_, true)) return;
  currentStateStartTime_ = Engine::Time::GetTime();
}

void AIController::OnUpdate() {
  // Taken once: an action that changes the state does not change whose transitions are tested.
  const State& state = currentState.Require();
  state.UpdateState(*this);
  for (const Transition& transition : globalTransitions)
    if (transition.Test(*this)) break;
}

void AIController::Update() {
  if (updateType == UpdateType::PerFrame) OnUpdate();
}

void AIController::FixedUpdate() {
  if (updateType == UpdateType::PerFixedStep) OnUpdate();
}

void AIController::LateUpdate() {
  if (updateType == UpdateType::AfterFrame) OnUpdate();
}

void AIController::OnDrawGizmos() {
  const State* state = currentState.Get();
  if (!state) return;
  Engine::Gizmos::SetColor(state->gizmosColor);
  state->DrawGizmos(*this);
}

}  // namespace Tarnwick::PluggableAI

ENGINE_REFLECT(Tarnwick::PluggableAI::AIController, Engine::Component) {
  using Tarnwick::PluggableAI::AIController;
  type.Field("updateType", &AIController::updateType);
  type.Field("currentState", &AIController::currentState);
  type.Field("globalTransitions", &AIController::globalTransitions);
  type.Field("verbose", &AIController::verbose);
}
