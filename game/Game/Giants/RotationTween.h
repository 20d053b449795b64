#pragma once

#include "engine/core/inspector_event.h"
#include "engine/math/vector3.h"
#include "engine/tween/ease.h"
#include "game/PluggableAI/Action.h"

/// Turns a giant by a rotation tween as its state is entered. A shared asset: every giant using
/// it raises the same Completed, so a WaitForRotationTween on it hears every giant's tween end.
class RotationTween : public Tarnwick::PluggableAI::Action {
 public:
  /// Euler angles in degrees added to the giant's orientation, about the world axes (z, then x,
  /// then y), turned through as given: (0, 180, 0) is a half turn whatever the giant's yaw.
  Engine::Vector3 rotation;
  /// Seconds of the frame clock.
  float duration = 1;
  Engine::Ease easing = Engine::Ease::Linear;
  /// Raised when a tween started by this asset finishes (not when it is killed), from the
  /// tweening library's step of a later frame.
  Engine::InspectorEvent<> Completed;

  /// Starts the tween of the GiantAIController's entity.
  void Enter(Tarnwick::PluggableAI::AIController& controller) override;
  /// Nothing: the tween runs on its own.
  void Act(Tarnwick::PluggableAI::AIController&) override {}
};
