#pragma once

#include "engine/core/ref.h"
#include "game/Game/Race/PathFollower.h"
#include "game/PluggableAI/AIController.h"

class HidingController;
class SpeedController;

/// A rival runner's controller: its state machine makes the rival run and stop with the same pairs
/// of calls that the player's input makes, on the speed and hiding controllers of its own entity.
/// It needs no event wiring, so any runner given one races.
class RunnerAIController : public Tarnwick::PluggableAI::AIController {
 public:
  /// Multiplier of ShouldIHide's safe distance: above 1 the rival stops earlier, below 1 later.
  float smartness = 1;
  /// Read through PathFollower. Public, like the two fields below, so that a rival without one is
  /// named in the error line.
  Engine::Ref<::PathFollower> pathFollower;
  /// The entity's SpeedController, found on creation.
  Engine::Ref<SpeedController> speedController;
  /// The entity's HidingController, found on creation.
  Engine::Ref<HidingController> hidingController;

  /// Runs and gets out of hiding: SpeedController::Run, then HidingController::GetOut. Both are
  /// idempotent, so the running state calling this at every tick is harmless. A missing
  /// controller is an authoring error that ends the call.
  void Run();
  /// Brakes and wants to hide: SpeedController::Stop, then HidingController::Hide. Idempotent.
  void Stop();

  /// `smartness`.
  float SmartnessFactor() const { return smartness; }
  /// The entity's PathFollower, found on creation. None is an authoring error.
  ::PathFollower& PathFollower() const { return pathFollower.Require(); }

  /// That of AIController (StartPosition), then finds the path follower, the speed controller and
  /// the hiding controller on the entity.
  void Awake() override;
};
