#pragma once

#include "engine/core/component.h"
#include "engine/core/inspector_event.h"
#include "engine/core/ref.h"
#include "engine/input/input_action.h"
#include "engine/input/player_input.h"

/// The player's hold-to-run input: relays the "Run" action of the entity's PlayerInput as
/// Running (the press begins) and Stopped (it ends). The level data wires them to the runner's
/// speed and hiding controllers. It holds no state of its own besides its subscriptions.
class InputsController : public Engine::Component {
 public:
  /// Raised when the "Run" action starts and again when it is performed, which one press does
  /// in the same frame: listeners must tolerate the repeat (SpeedController.Run ignores it).
  Engine::InspectorEvent<> Running;
  /// Raised when the "Run" action is cancelled: the last held control went up.
  Engine::InspectorEvent<> Stopped;
  /// Source of the "Run" action, looked up on the same entity on creation. Public so that an
  /// entity without one is named in the error line.
  Engine::Ref<Engine::PlayerInput> playerInput;

  /// The action's started and performed callbacks: raises Running. The context is not read.
  void OnRun(const Engine::InputActionContext& context);
  /// The action's cancelled callback: raises Stopped. The context is not read.
  void OnStop(const Engine::InputActionContext& context);

  /// Finds the entity's PlayerInput.
  void Awake() override;
  /// Listens to the "Run" action; it listens exactly while enabled.
  void OnEnable() override;
  /// A player already holding Run when the level appears (through a screen or a transition) is
  /// running: the press began before there was anything to hear it.
  void Start() override;
  /// Removes the three listeners added in OnEnable.
  void OnDisable() override;

 private:
  Engine::ListenerId started_ = 0, performed_ = 0, cancelled_ = 0;  // 0: none
};
