#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "game/PluggableAI/Transition.h"
#include "game/PluggableAI/UpdateType.h"

namespace Tarnwick::PluggableAI {

class State;

/// Drives its entity with a state machine assembled from data assets: the current state's
/// actions act at every tick, then its transitions and the controller's global transitions may
/// move the machine to another state. Derived controllers add what their own game-specific
/// actions and decisions read; those reach them through ControllerAs.
class AIController : public Engine::Component {
 public:
  // State Machine Settings
  UpdateType updateType = UpdateType::PerFrame;
  /// The current state. The level data's value is the starting state, which is current from the
  /// start without being entered. Missing at a tick is an authoring error.
  Engine::Ref<State> currentState;
  /// Tested after the current state's transitions at every tick, whatever the state.
  std::vector<Transition> globalTransitions;
  // Debug
  /// Whether the controller's trace ("Transition to ...", "Start ...") goes to the engine log.
  bool verbose = false;

  /// Makes `nextState` current and enters it (State::EnterState), logging "Transition to " and
  /// its name; then CurrentStateStartTime becomes the frame clock's time. False, and nothing at
  /// all happens, when `nextState` is empty or already current. The state left gets no call.
  bool TransitionToState(State* nextState);
  /// Writes `message` to the engine log as information about the entity, only when `verbose`.
  void Log(std::string_view message) const;
  /// Frame-clock seconds at which the current state was entered; for the starting state, when the
  /// controller was first enabled (0 for a level made with the game).
  double CurrentStateStartTime() const { return currentStateStartTime_; }
  /// Frame-clock seconds since then: what the decisions that wait in a state compare.
  float TimeInState() const;
  /// World position of the entity when the controller was created.
  Engine::Vector3 StartPosition() const { return startPosition_; }

  /// Remembers StartPosition; the starting state is not entered. Derived controllers extend it
  /// and call it first.
  void Awake() override;
  /// The first enabling starts the starting state's clock: a level loaded, or a controller first
  /// enabled, long after the game started would otherwise find its first state's waits over.
  void OnEnable() override;
  /// One tick, run by the call point `updateType` names: the current state, taken once, acts and
  /// tests its transitions (State::UpdateState); then the global transitions are tested against
  /// the state current by then, until the first that changes it. So one tick can make one state
  /// transition and then one global transition.
  virtual void OnUpdate();
  /// Ticks when `updateType` is PerFrame; otherwise nothing.
  void Update() override;
  /// Ticks when `updateType` is PerFixedStep; otherwise nothing.
  void FixedUpdate() override;
  /// Ticks when `updateType` is AfterFrame; otherwise nothing.
  void LateUpdate() override;
  /// Draws the current state's actions and decisions in its gizmosColor; nothing without a state.
  void OnDrawGizmos() override;

 private:
  double currentStateStartTime_ = 0;
  bool enabledBefore_ = false;
  Engine::Vector3 startPosition_;
};

}  // namespace Tarnwick::PluggableAI
