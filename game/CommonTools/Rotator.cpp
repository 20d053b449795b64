/*
 * Turns a transform about one axis by a small angle per tick. Enabling sets the start angle and
 * derives the speed. After that Update and FixedUpdate both ask the chosen clock whether the tick
 * is theirs, so a given clock turns the entity from one of them and not from both.
 */
#include "game/CommonTools/Rotator.h"

#include <stdexcept>

#include "engine/core/reflect.h"

namespace Tarnwick::CommonTools {
namespace {

Engine::Vector3 AxisVector(Rotator::Axis axis) {
  switch (axis) {
    case Rotator::Axis::X:
      return {1, 0, 0};
    case Rotator::Axis::Y:
      return {0, 1, 0};
    case Rotator::Axis::Z:
      return {0, 0, 1};
  }
  throw std::out_of_range("Invalid Vector3 index!");
}

}  // namespace

void Rotator::SetStartAngle() {
  Engine::Vector3 angles = GetTransform().GetLocalEulerAngles();
  switch (axis) {
    case Axis::X:
      angles.x = startAngle;
      break;
    case Axis::Y:
      angles.y = startAngle;
      break;
    case Axis::Z:
      angles.z = startAngle;
      break;
    default:
      throw std::out_of_range("Invalid Vector3 index!");
  }
  GetTransform().SetLocalEulerAngles(angles);
}

void Rotator::OnEnable() {
  SetStartAngle();
  // The speed is cached, so a later change of timeToPerformCompleteRotation takes effect when
  // SetRotationSpeed runs again.
  SetRotationSpeed();
}

void Rotator::Update() {
  if (!TicksInFixedSteps(timeScale)) Tick();
}

void Rotator::FixedUpdate() {
  if (TicksInFixedSteps(timeScale)) Tick();
}

void Rotator::Tick() {
  // The side's enum value serves as the sign: a 4-second turn gives 90 degrees per second, so a
  // tick of 0.5 seconds turns by -45 degrees for Clockwise and by 45 for CounterClockwise.
  GetTransform().Rotate(AxisVector(axis), rotationSpeed_ * TickSeconds(timeScale) * static_cast<float>(rotationSide),
                        relativeTo);
}

}  // namespace Tarnwick::CommonTools

ENGINE_REFLECT(Tarnwick::CommonTools::Rotator, Engine::Component) {
  using Tarnwick::CommonTools::Rotator;
  type.Field("axis", &Rotator::axis);
  type.Field("rotationSide", &Rotator::rotationSide);
  type.Field("startAngle", &Rotator::startAngle);
  type.Field("timeToPerformCompleteRotation", &Rotator::timeToPerformCompleteRotation);
  type.Field("relativeTo", &Rotator::relativeTo);
  type.Field("timeScale", &Rotator::timeScale);
  type.Method("SetStartAngle", &Rotator::SetStartAngle);
  type.Method("SetRotationSpeed", &Rotator::SetRotationSpeed);
}
