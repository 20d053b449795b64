#pragma once
// RigidBody: makes the first collider of its entity move under physics. A dynamic body is moved
// by gravity, forces and contacts, and writes its pose back to the transform after each fixed
// step; a kinematic one follows its transform (synced before each step) and pushes dynamic bodies
// without being pushed. A body without a collider still falls and takes forces, but touches
// nothing.

#include <memory>

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

class btRigidBody;
class btCollisionShape;

namespace Engine {

class Collider;
class PhysicsWorld;

/// How AddForce changes the velocity v of a body of mass m over a fixed step of dt seconds.
enum class ForceMode {
  Force = 0,           // v += f / m * dt, at the next step (newtons)
  Impulse = 1,         // v += f / m, at once (newton-seconds)
  VelocityChange = 2,  // v += f, at once (m/s)
  Acceleration = 5,    // v += f * dt, at the next step (m/s²)
};

class RigidBody final : public Component {
 public:
  float mass = 1;  // kg; kept above zero
  bool isKinematic = false;
  bool useGravity = true;

  /// World velocity in m/s. Setting it wakes the body; a kinematic body's velocity is derived from
  /// how its transform moved and setting it does nothing.
  Vector3 GetVelocity() const;
  void SetVelocity(Vector3 velocity);
  /// World position of the entity as physics places it.
  Vector3 GetPosition() const;
  /// Moves the body and its entity there at once (a teleport: the velocity is kept).
  void SetPosition(Vector3 position);
  /// Adds a force as `mode` says; a kinematic body ignores forces.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void SetMass(float kilograms);
  void SetKinematic(bool kinematic);
  void SetUseGravity(bool enabled);

  void OnEnable() override;
  void OnDisable() override;
  RigidBody();
  ~RigidBody() override;

 private:
  friend class PhysicsWorld;
  friend class Collider;
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCollisionShape> emptyShape_;  // the shape while no collider is carried
  Collider* collider_ = nullptr;
  PhysicsWorld* physics_ = nullptr;
  Vector3 pendingVelocity_;  // set while out of physics, applied on joining
  // What physics last saw of the entity while no collider is carried (the collider keeps its own).
  Vector3 position_;
  Quaternion rotation_;
  int layer_ = -1;
};

}  // namespace Engine
