#include "engine/graphics/virtual_camera.h"

#include <cmath>

#include "engine/core/reflect.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/camera_brain.h"

namespace Engine {
namespace {

/// The fraction of the gap closed in `deltaTime`: 99 % in `damping` seconds, compounding, so
/// that two steps of dt/2 close exactly what one step of dt does.
float Closing(float damping, float deltaTime) {
  if (damping <= 0) return 1;
  return 1 - std::exp(-std::log(100.0f) * deltaTime / damping);
}

}  // namespace

void VirtualCamera::Advance(float deltaTime) {
  Transform& self = GetTransform();
  const float closing = placed_ ? Closing(damping, deltaTime) : 1;
  placed_ = true;
  Vector3 position = self.GetPosition();
  Quaternion rotation = self.GetRotation();
  if (const Transform* target = follow.Get()) {
    const Vector3 goal = target->GetPosition() + target->GetRotation() * followOffset;
    position = position + (goal - position) * closing;
    if (lookAt.IsMissing()) rotation = Quaternion::Slerp(rotation, target->GetRotation(), closing);
  }
  if (const Transform* target = lookAt.Get()) {
    // Aimed from the damped position, so the look-at target stays in the centre of the view.
    const Vector3 toTarget = target->GetPosition() - position;
    if (toTarget.SqrMagnitude() > 1e-12f) rotation = Quaternion::LookRotation(toTarget, Vector3::Up());
  }
  self.SetPositionAndRotation(position, rotation);
}

void VirtualCamera::OnEnable() {
  placed_ = false;
  GetWorld().GetService<CameraBrain>().Add(*this);
}

void VirtualCamera::OnDisable() { GetWorld().GetService<CameraBrain>().Remove(*this); }

}  // namespace Engine

ENGINE_REFLECT(Engine::VirtualCamera, Engine::Component) {
  type.Field("priority", &Engine::VirtualCamera::priority);
  type.Field("follow", &Engine::VirtualCamera::follow);
  type.Field("lookAt", &Engine::VirtualCamera::lookAt);
  type.Field("followOffset", &Engine::VirtualCamera::followOffset);
  type.Field("damping", &Engine::VirtualCamera::damping);
}
