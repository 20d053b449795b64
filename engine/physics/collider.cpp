/*
 * Ties a collider's component callbacks to the world's PhysicsWorld service, which does the actual
 * joining, leaving and forgetting.
 */
#include "engine/physics/collider.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <cassert>

#include "engine/core/reflect.h"
#include "engine/physics/physics_world.h"

namespace Engine {

Collider::Collider() = default;

Collider::~Collider() { assert(!joined_ && "a collider leaves physics in OnDisable"); }

void Collider::OnEnable() { GetWorld().GetService<PhysicsWorld>().Join(*this); }

void Collider::OnDisable() {
  // physics_ is still null on a collider that never joined, and then there is nothing to leave.
  if (physics_) physics_->Leave(*this);
}

void Collider::OnDestroy() {
  if (physics_) physics_->Forget(*this);
}

ENGINE_REFLECT(Engine::Collider, Engine::Component) {
  type.Field("isTrigger", &Collider::isTrigger);
  type.Field("center", &Collider::center);
}

}  // namespace Engine
