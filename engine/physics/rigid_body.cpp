/*
 * Forwards velocity, position and force calls to the Bullet body while there is one. Without it, a
 * velocity is stored for later, a position goes to the transform alone and a force is dropped. The
 * setters for mass, kind and gravity store the field first, then have PhysicsWorld refresh a body
 * already in physics.
 */
#include "engine/physics/rigid_body.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>

#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/physics/bullet_conversions.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace Engine {

// Defined here, where btRigidBody is a complete type, as the unique_ptr members need for deletion.
RigidBody::RigidBody() = default;
RigidBody::~RigidBody() = default;

void RigidBody::OnEnable() { GetWorld().GetService<PhysicsWorld>().Join(*this); }

void RigidBody::OnDisable() {
  if (physics_) physics_->Leave(*this);
}

Vector3 RigidBody::GetVelocity() const { return body_ ? FromBullet(body_->getLinearVelocity()) : pendingVelocity_; }

void RigidBody::SetVelocity(Vector3 velocity) {
  if (isKinematic) return;
  if (!body_) {
    pendingVelocity_ = velocity;
    return;
  }
  body_->setLinearVelocity(ToBullet(velocity));
  body_->activate(true);
}

Vector3 RigidBody::GetPosition() const {
  if (!body_) return GetTransform().GetPosition();
  const btTransform& pose = body_->getWorldTransform();
  const Vector3 center = collider_ ? collider_->center : Vector3::Zero();
  const Quaternion rotation = FromBullet(pose.getRotation());
  // Bullet's origin sits at the collider's centre, so the scaled and rotated offset is taken off:
  // with centre (0, 1, 0), scale 2 and no rotation, an origin at y = 5 gives y = 3.
  return FromBullet(pose.getOrigin()) - rotation * Vector3::Scale(GetTransform().LossyScale(), center);
}

void RigidBody::SetPosition(Vector3 position) {
  // The transform is the source of truth for a teleport; the next sync (or this one, for a body in
  // physics) carries it to Bullet.
  GetTransform().SetPosition(position);
  if (!body_) return;
  btTransform pose = body_->getWorldTransform();
  const Vector3 center = collider_ ? collider_->center : Vector3::Zero();
  const Quaternion rotation = FromBullet(pose.getRotation());
  pose.setOrigin(ToBullet(position + rotation * Vector3::Scale(GetTransform().LossyScale(), center)));
  body_->setWorldTransform(pose);
  // A kinematic body keeps its old interpolation pose, since Bullet derives its velocity from the
  // difference between the two poses.
  if (!isKinematic) body_->setInterpolationWorldTransform(pose);
  body_->activate(true);
}

void RigidBody::AddForce(Vector3 force, ForceMode mode) {
  if (!body_ || isKinematic) return;
  const btVector3 f = ToBullet(force);
  switch (mode) {
    case ForceMode::Force:
      body_->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Dividing by the inverse mass cancels the mass: for 4 kg and f = 3, the force is 3 / 0.25 =
      // 12, which accelerates the body by 3.
      body_->applyCentralForce(f / body_->getInvMass());
      break;
    case ForceMode::Impulse:
      body_->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      body_->setLinearVelocity(body_->getLinearVelocity() + f);
      break;
  }
  body_->activate(true);
}

void RigidBody::SetMass(float kilograms) {
  mass = kilograms;
  if (physics_ && body_) physics_->Refresh(*this);
}

void RigidBody::SetKinematic(bool kinematic) {
  isKinematic = kinematic;
  if (physics_ && body_) physics_->Refresh(*this);
}

void RigidBody::SetUseGravity(bool enabled) {
  useGravity = enabled;
  if (physics_ && body_) physics_->Refresh(*this);
}

ENGINE_REFLECT(Engine::RigidBody, Engine::Component) {
  type.Field("mass", &RigidBody::mass);
  type.Field("isKinematic", &RigidBody::isKinematic);
  type.Field("useGravity", &RigidBody::useGravity);
  // Unlike a plain write to the field, these calls also refresh a joined body.
  type.Method("SetKinematic", &RigidBody::SetKinematic);
  type.Method("SetUseGravity", &RigidBody::SetUseGravity);
}

}  // namespace Engine
