#pragma once

#include "engine/core/inspector_event.h"
#include "engine/core/ref.h"
#include "game/Game/Race/PathFollower.h"
#include "game/PluggableAI/AIController.h"

/// A rival runner's controller: its state machine gives the rival's run and stop orders by the
/// route the player's input takes, as Running and Stopped events that the level data wires to
/// the runner's speed and hiding controllers (SpeedController.Run and HidingController.GetOut;
/// SpeedController.Stop and HidingController.Hide).
class RunnerAIController : public Tarnwick::PluggableAI::AIController {
 public:
  /// Multiplier of ShouldIHide's safe distance: above 1 the rival stops earlier, below 1 later.
  float smartness = 1;
  /// Read through PathFollower. Public so that a rival without one is named in the error line.
  Engine::Ref<::PathFollower> pathFollower;
  /// Raised by Run, at every tick of a running state: its listeners must be idempotent, as the
  /// speed and hiding controllers' orders are.
  Engine::InspectorEvent<> Running;
  /// Raised by Stop, at every tick of a stopping state.
  Engine::InspectorEvent<> Stopped;

  /// Runs and gets out of hiding: raises Running.
  void Run();
  /// Brakes and wants to hide: raises Stopped.
  void Stop();

  /// `smartness`.
  float SmartnessFactor() const { return smartness; }
  /// The entity's PathFollower, found on creation. None is an authoring error.
  ::PathFollower& PathFollower() const { return pathFollower.Require(); }

  /// That of AIController (StartPosition), then finds the path follower on the entity.
  void Awake() override;
};
