#pragma once
// PhysicsWorld: the per-world physics service over Bullet. Colliders and rigid bodies join it in
// OnEnable and leave in OnDisable. Each fixed step, in Stage::Physics (after FixedUpdate, on the
// world's thread), it syncs transforms in, steps the simulation, writes dynamic bodies' poses back
// and reports trigger changes (see collider.h); a frame with no fixed step due (a short frame, a
// time scale of 0) runs none. Queries answer against the colliders as of the last sync, plus any
// joined since.

#include <cstdint>
#include <memory>

#include "engine/core/world.h"
#include "engine/math/layer_mask.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/raycast_hit.h"

class btCollisionWorld;

namespace Engine {

class Collider;
class RigidBody;

class PhysicsWorld final : public WorldService {
 public:
  /// Reads assets/config/physics.json under the world's assets root; a malformed file is logged
  /// and the defaults are used.
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  /// The closest solid (non-trigger) collider on a layer of `mask` that the ray from `origin`
  /// along `direction` (any length) meets within `maxDistance` metres. Allocates nothing.
  bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kMaxCastDistance,
               LayerMask mask = LayerMask::Everything()) const;
  /// As Raycast, for a sphere of `radius` metres swept from `origin`. Colliders that the sphere
  /// already overlaps at `origin` are not hit.
  bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                  float maxDistance = kMaxCastDistance, LayerMask mask = LayerMask::Everything()) const;
  /// Longer casts are cut to this (metres): far beyond any level, and near enough for float
  /// distances to stay precise to millimetres.
  static constexpr float kMaxCastDistance = 100000;

  Vector3 GetGravity() const { return settings_.gravity; }
  /// Applies to every body that uses gravity, from the next step.
  void SetGravity(Vector3 gravity);
  const PhysicsSettings& Settings() const { return settings_; }
  /// Changes the layer matrix; pairs already touching are re-examined at the next step.
  void SetLayersCollide(int a, int b, bool collide);

  /// One fixed step of `seconds`: SyncTransforms, Simulate, ReportTriggers. The Physics stage calls
  /// it; the parts are public so that their costs can be measured apart.
  void Step(float seconds);
  /// Pushes the poses, layers and scales of static and kinematic colliders (and of dynamic bodies
  /// whose transform was set since the last step) into Bullet. Costs one transform read per collider.
  void SyncTransforms();
  /// Advances the simulation and writes the poses of dynamic bodies back to their transforms.
  void Simulate(float seconds);
  /// Finds every trigger's overlaps and calls the enter and leave call points for the changes.
  /// Costs in proportion to the pairs whose bounds overlap, not to the number of colliders.
  void ReportTriggers();

  /// The Bullet world underneath, for measuring against raw Bullet calls; game code has no use for it.
  btCollisionWorld& BulletWorld() const;

  // Used by Collider and RigidBody.
  void Join(Collider& collider);
  void Leave(Collider& collider);
  void Forget(Collider& collider);
  void Join(RigidBody& body);
  void Leave(RigidBody& body);
  /// Re-adds a joined body after its mass, kind or gravity changed.
  void Refresh(RigidBody& body);

 private:
  struct Bullet;
  struct Overlap {
    uint64_t a, b;           // keys of the two colliders, a < b
    ObjectId first, second;  // the trigger first (either one when both are)
    friend bool operator<(const Overlap& x, const Overlap& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; }
  };
  void Attach(RigidBody& body, Collider* collider);
  void Configure(RigidBody& body);
  void SyncBody(RigidBody& body);
  void Rest(RigidBody& body);
  void AddStatic(Collider& collider);
  void RemoveStatic(Collider& collider);
  void AddObject(Collider* collider, RigidBody* body);
  void Deliver(ObjectId self, ObjectId other, bool enter);
  template <class Callback>
  bool Cast(Callback& callback, Vector3 direction, float length, RaycastHit& hit) const;

  World& world_;
  PhysicsSettings settings_;
  std::unique_ptr<Bullet> bullet_;
  std::vector<Collider*> colliders_;  // joined, in no particular order
  std::vector<RigidBody*> bodies_;    // joined
  std::vector<Overlap> overlaps_, found_, entered_, exited_;
  uint64_t hook_ = 0;
};

}  // namespace Engine
