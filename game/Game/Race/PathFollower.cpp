#include "game/Game/Race/PathFollower.h"

#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "game/CommonTools/Utils/ExecuteAfterAttribute.h"
#include "game/Game/Race/Rails.h"

namespace {

using Engine::EndOfPathInstruction;

// The runner's right of a direction of travel: Cross(up, direction), not normalised, so that a
// sideways offset shrinks by the horizontal share of the direction where the path climbs or falls.
Engine::Vector3 SideOf(Engine::Vector3 direction) { return {direction.z, 0, -direction.x}; }

}  // namespace

void PathFollower::Run(float coefficient) {
  isRunning = true;
  currentSpeed = speed.Value() * coefficient;
}

void PathFollower::Stop() {
  isRunning = false;
  currentSpeed = 0;
}

float PathFollower::GetSignedDistanceFromPath() const {
  const Engine::Vector3 offset = trsf->GetPosition() - Path().GetPointAtTime(_t, EndOfPathInstruction::Loop);
  const float distance = offset.Magnitude();
  const Engine::Vector3 away = distance > 1e-5f ? offset / distance : Engine::Vector3::Zero();
  return Engine::Vector3::Dot(trsf->Right(), away) >= 0 ? distance : -distance;
}

Engine::Vector3 PathFollower::ProjectOnPath(float projectionDistance, float lateralDistance) const {
  const Engine::VertexPath& course = Path();
  // A course of no length is an authoring error; it keeps the projection on its one point
  // instead of making the time undefined.
  const float length = course.GetLength();
  const float ahead = length > 0 ? projectionDistance / length : 0;
  return course.GetPointAtTime(_t + ahead, EndOfPathInstruction::Stop) + SideOf(_direction) * lateralDistance;
}

void PathFollower::Awake() { trsf = &GetTransform(); }

void PathFollower::Start() {
  Engine::PathCreator& creator = pathCreator.Require();
  path = &creator.GetVertexPath();
  _course = &creator;
  _t = path->GetClosestTimeOnPath(trsf->GetPosition());
  _direction = path->GetDirection(_t, EndOfPathInstruction::Stop);
  signedDistanceFromPath = GetSignedDistanceFromPath();
  // Idle until the level data enables it for the race.
  SetEnabled(false);
}

void PathFollower::Update() {
  if (!_course) return;
  // As in ProjectOnPath: no length, no travel, rather than an undefined time.
  if (const float length = path->GetLength(); isRunning && length > 0 && !finishedAt_) {
    _t += currentSpeed * Engine::Time::DeltaTime() / length;
    if (_t >= 1) {
      const double secondsPastTheEnd = currentSpeed > 0 ? (_t - 1) * length / currentSpeed : 0;
      finishedAt_ = Engine::Time::GetTime() - secondsPastTheEnd;
      _t = 1;
    }
    _direction = path->GetDirection(_t, EndOfPathInstruction::Stop);
  }
  const Engine::Vector3 position =
      path->GetPointAtTime(_t, EndOfPathInstruction::Stop) + SideOf(_direction) * signedDistanceFromPath;
  trsf->SetPositionAndRotation(position, Engine::Quaternion::LookRotation(_direction, Engine::Vector3::Up()));
}

const Engine::VertexPath& PathFollower::Path() const {
  _course.Require();
  return *path;
}

ENGINE_REFLECT(PathFollower, Engine::Component) {
  type.Field("pathCreator", &PathFollower::pathCreator);
  type.Field("speed", &PathFollower::speed);
  type.Field("signedDistanceFromPath", &PathFollower::signedDistanceFromPath);
  type.Method("Run", &PathFollower::Run);
  type.Method("Stop", &PathFollower::Stop);
  Tarnwick::Utils::ExecuteAfterAttribute::Of<Rails>().ApplyTo(type);
}
