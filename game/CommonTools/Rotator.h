#pragma once

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "game/CommonTools/TimeScale.h"

namespace Tarnwick::CommonTools {

/// Turns its entity at a constant speed about one axis, one full turn every
/// `timeToPerformCompleteRotation` seconds of its clock, from `startAngle` set when enabled.
class Rotator : public Engine::Component {
 public:
  enum class Axis { X = 0, Y = 1, Z = 2 };
  enum class Side { Clockwise = -1, CounterClockwise = 1 };
  using TimeScale = CommonTools::TimeScale;

  Axis axis = Axis::Z;
  Side rotationSide = Side::Clockwise;
  /// Degrees, 0 to 360, set on the chosen axis of the local rotation when enabled.
  float startAngle = 0;
  /// Seconds per full turn; must be positive (0 gives an infinite speed).
  float timeToPerformCompleteRotation = 1;
  Engine::Space relativeTo = Engine::Space::World;
  TimeScale timeScale = TimeScale::Scaled;

  /// Replaces the chosen axis's local Euler angle by `startAngle`; the other two are kept. An
  /// axis outside X, Y, Z fails with "Invalid Vector3 index!" and changes nothing.
  void SetStartAngle();
  void SetRotationSpeed() { rotationSpeed_ = 360 / timeToPerformCompleteRotation; }
  /// Degrees per second.
  float RotationSpeed() const { return rotationSpeed_; }

  void OnEnable() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void Tick();

  float rotationSpeed_ = 1;
};

}  // namespace Tarnwick::CommonTools
