#pragma once
// Collider: the base of the collider components (box, sphere, capsule, mesh). A collider is solid,
// or a trigger volume that reports what enters and leaves it. A collider without a rigid body on
// its entity is static: physics follows its transform before each fixed step but never moves it.
// A rigid body moves the first collider of its entity; further colliders on that entity stay
// static ones that follow the transform.
//
// Trigger reports: after each fixed step, each trigger's overlaps with other colliders (their
// shapes, not their bounds) are compared with the step before, and every change calls
// OnTriggerEnter / OnTriggerExit on the live components of both entities, each side getting the
// other's collider. One side needs a rigid body (kinematic or dynamic): two static colliders are
// never tested against each other. A collider that is disabled or deactivated inside a trigger is
// reported as leaving at the next step; one destroyed inside it is reported as it is destroyed,
// since after that there is nothing left to name.

#include <memory>

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

class btCollisionObject;
class btCollisionShape;

namespace Engine {

class PhysicsWorld;
class RigidBody;

class Collider : public Component {
 public:
  bool isTrigger = false;
  Vector3 center;  // of the shape, in the entity's own space (scaled with it)

  /// The rigid body that moves this collider, or nullptr while it is static or not in physics.
  RigidBody* GetAttachedRigidbody() const { return body_; }

  /// Joins physics; the shape is built from the fields as they are now (and rebuilt on the next
  /// OnEnable): to change them on a live collider, disable and enable it. The entity's pose, scale
  /// and layer are followed at every fixed step.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  ~Collider() override;

 protected:
  Collider();  // out of line, with the destructor: Bullet's types are complete only there
  /// The shape of the fields at unit scale, centred on the origin; nullptr (after logging why) when
  /// the fields make none.
  virtual std::unique_ptr<btCollisionShape> BuildShape() const = 0;

 private:
  friend class PhysicsWorld;
  friend class RigidBody;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // the static object, while no rigid body carries the shape
  RigidBody* body_ = nullptr;
  PhysicsWorld* physics_ = nullptr;  // set on the first join; the service outlives every collider
  // What physics last saw, so that unchanged transforms are not pushed again.
  Vector3 position_, scale_;
  Quaternion rotation_;
  int layer_ = -1;
  size_t slot_ = 0;  // index in the physics world's list while joined
  bool joined_ = false;
};

}  // namespace Engine
