#pragma once

#include <limits>

#include "engine/core/component.h"
#include "engine/core/inspector_event.h"
#include "engine/math/curve.h"

/// Turns run and stop orders into a smooth speed coefficient. It is either accelerating or
/// braking; each ramp has a phase from 0 to 1 over its duration on the fixed-step clock, and at
/// every fixed step the active ramp's curve at that phase is broadcast. Switching ramps starts the
/// new one at 1 minus the old one's phase, so mirrored curves (acceleration rising from 0 to 1,
/// deceleration falling from 1 to 0) continue without a jump. It also marks its entity as a
/// runner for the giants' eyes.
class SpeedController : public Engine::Component {
 public:
  /// Coefficient over the run phase, evaluated at 0..1.
  Engine::AnimationCurve accelerationCurve;
  /// Seconds for the run phase to go from 0 to 1; must be above zero.
  float timeToFullSpeed = 5;
  /// Coefficient over the brake phase, evaluated at 0..1.
  Engine::AnimationCurve decelerationCurve;
  /// Seconds for the brake phase to go from 0 to 1; must be above zero.
  float timeToFullBrake = 2;
  /// Raised at every fixed step whose coefficient is above 0, with that coefficient.
  Engine::InspectorEvent<float> Running;
  /// Raised at every fixed step whose coefficient is 0 or below.
  Engine::InspectorEvent<> Stopped;
  /// Coefficient of the latest fixed step. Public only to be shown (read only) in the level editor.
  float currentCoefficient = 0;

  /// Switches to the acceleration ramp; ignored while already accelerating. Takes effect at the
  /// next fixed step, from any point of a frame.
  void Run();
  /// Switches to the braking ramp; ignored while already braking. Takes effect at the next fixed
  /// step, like Run.
  void Stop();

  /// The coefficient of the latest fixed step. Listeners of Running and Stopped see the previous
  /// step's value, as the new one is stored after the event.
  float Coefficient() const { return currentCoefficient; }

  /// Evaluates the active ramp and raises exactly one of Running and Stopped.
  void FixedUpdate() override;

 private:
  bool isRunning_ = false;
  /// Fixed-step time (seconds) at which the active ramp's phase was 0. The lowest double at first,
  /// so that a fresh controller is fully braked.
  double switchTime_ = std::numeric_limits<double>::lowest();
  /// Phase of the active ramp at the latest fixed step, within 0..1.
  float t_ = 1;
};
