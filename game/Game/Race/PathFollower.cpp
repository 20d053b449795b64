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
  isRunning_ = true;
  currentSpeed_ = speed.Value() * coefficient;
}

void PathFollower::Stop() {
  isRunning_ = false;
  currentSpeed_ = 0;
}

float PathFollower::GetSignedDistanceFromPath() const {
  const Engine::Vector3 offset = transform_->GetPosition() - Path().GetPointAtTime(t_, EndOfPathInstruction::Loop);
  const float distance = offset.Magnitude();
  const Engine::Vector3 away = distance > 1e-5f ? offset / distance : Engine::Vector3::Zero();
  return Engine::Vector3::Dot(transform_->Right(), away) >= 0 ? distance : -distance;
}

Engine::Vector3 PathFollower::ProjectOnPath(float projectionDistance, float lateralDistance) const {
  const Engine::VertexPath& course = Path();
  // A course of no length is an authoring error; it keeps the projection on its one point
  // instead of making the time undefined.
  const float length = course.Length();
  const float ahead = length > 0 ? projectionDistance / length : 0;
  return course.GetPointAtTime(t_ + ahead, EndOfPathInstruction::Stop) + SideOf(direction_) * lateralDistance;
}

void PathFollower::Awake() { transform_ = &GetTransform(); }

void PathFollower::Start() {
  Engine::PathCreator& creator = pathCreator.Require();
  path_ = &creator.GetVertexPath();
  course_ = &creator;
  t_ = path_->GetClosestTimeOnPath(transform_->GetPosition());
  direction_ = path_->GetDirection(t_, EndOfPathInstruction::Stop);
  signedDistanceFromPath = GetSignedDistanceFromPath();
  // Idle until the level data enables it for the race.
  SetEnabled(false);
}

void PathFollower::Update() {
  if (!course_) return;
  // As in ProjectOnPath: no length, no travel, rather than an undefined time.
  if (const float length = path_->Length(); isRunning_ && length > 0 && !finishedAt_) {
    t_ += currentSpeed_ * Engine::Time::DeltaTime() / length;
    if (t_ >= 1) {
      const double secondsPastTheEnd = currentSpeed_ > 0 ? (t_ - 1) * length / currentSpeed_ : 0;
      finishedAt_ = Engine::Time::GetTime() - secondsPastTheEnd;
      t_ = 1;
    }
    direction_ = path_->GetDirection(t_, EndOfPathInstruction::Stop);
  }
  const Engine::Vector3 position =
      path_->GetPointAtTime(t_, EndOfPathInstruction::Stop) + SideOf(direction_) * signedDistanceFromPath;
  transform_->SetPositionAndRotation(position, Engine::Quaternion::LookRotation(direction_, Engine::Vector3::Up()));
}

const Engine::VertexPath& PathFollower::Path() const {
  course_.Require();
  return *path_;
}

ENGINE_REFLECT(PathFollower, Engine::Component) {
  type.Field("pathCreator", &PathFollower::pathCreator);
  type.Field("speed", &PathFollower::speed);
  type.Field("signedDistanceFromPath", &PathFollower::signedDistanceFromPath);
  type.Method("Run", &PathFollower::Run);
  type.Method("Stop", &PathFollower::Stop);
  Tarnwick::Utils::ExecuteAfterAttribute::Of<Rails>().ApplyTo(type);
}
