#include "engine/physics/physics_world.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <iterator>

#include "engine/base/log.h"
#include "engine/core/guarded_call.h"
#include "engine/physics/bullet_conversions.h"
#include "engine/physics/collider.h"
#include "engine/physics/layered_broadphase.h"
#include "engine/physics/rigid_body.h"

namespace Engine {
namespace {

// Narrowphase of the simulation. Trigger pairs are left to ReportTriggers, which tests them at the
// poses the step produced; and two objects that cannot move each other need no contacts.
class Dispatcher final : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if (!a->hasContactResponse() || !b->hasContactResponse()) return false;
    if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
    return btCollisionDispatcher::needsCollision(a, b);
  }
};

// Broadphase pairs: the layer matrix (each proxy's group is its layer bit, its mask the layer's
// row), and never two static colliders, so that a level's static geometry costs no pairs.
class PairFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    return !(a->isStaticObject() && b->isStaticObject());
  }
};

// Query filter: layers of the cast's mask, solid colliders only.
template <class Base>
struct CastCallback final : Base {
  using Base::Base;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return (proxy->m_collisionFilterGroup & this->m_collisionFilterMask) != 0 && object->hasContactResponse() &&
           object->getUserPointer() != nullptr;
  }
};
using RayCallback = CastCallback<btCollisionWorld::ClosestRayResultCallback>;

// Sweeps: Bullet reports a collider that the swept shape already overlaps where it starts as a hit
// at fraction 0; as SphereCast promises, such a collider is not hit.
struct SweepResult : btCollisionWorld::ClosestConvexResultCallback {
  using ClosestConvexResultCallback::ClosestConvexResultCallback;
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    if (result.m_hitFraction <= 0) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
  }
};
using SweepCallback = CastCallback<SweepResult>;

// Whether two shapes overlap (touching counts; nearness within Bullet's margins does not).
struct OverlapTest final : btCollisionWorld::ContactResultCallback {
  bool overlapping = false;
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (point.getDistance() <= 0) overlapping = true;
    return 0;
  }
};

// Trigger overlap: a yes or no, so convex pairs take GJK alone, without the penetration depth
// (EPA) that a contact test would compute for a body deep inside a volume. Bullet's convex shapes
// are a core plus a margin; GJK measures between the cores.
bool Overlapping(btCollisionWorld& world, btCollisionObject* a, btCollisionObject* b) {
  const btCollisionShape* sa = a->getCollisionShape();
  const btCollisionShape* sb = b->getCollisionShape();
  if (sa->isConvex() && sb->isConvex()) {
    const auto* ca = static_cast<const btConvexShape*>(sa);
    const auto* cb = static_cast<const btConvexShape*>(sb);
    btVector3 guess = b->getWorldTransform().getOrigin() - a->getWorldTransform().getOrigin();
    if (guess.fuzzyZero()) guess = btVector3(1, 0, 0);
    btGjkEpaSolver2::sResults result;
    // False when the cores intersect, or when GJK gives up, which happens for shapes just touching.
    if (!btGjkEpaSolver2::Distance(ca, a->getWorldTransform(), cb, b->getWorldTransform(), guess, result)) return true;
    return result.distance <= ca->getMargin() + cb->getMargin();
  }
  OverlapTest test;
  world.contactPairTest(a, b, test);
  return test.overlapping;
}

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

bool SameRotation(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

// Spheres stay round and capsules keep round cross-sections under non-uniform scale: they take the
// largest of the scales that would stretch them.
void ApplyScale(btCollisionShape& shape, Vector3 scale) {
  const Vector3 s = Abs(scale);
  if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    const float m = std::max({s.x, s.y, s.z});
    shape.setLocalScaling(btVector3(m, m, m));
  } else if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
    const int axis = static_cast<btCapsuleShape&>(shape).getUpAxis();
    const float m = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    btVector3 scaling(m, m, m);
    scaling[axis] = s[axis];
    shape.setLocalScaling(scaling);
  } else {
    shape.setLocalScaling(ToBullet(s));
  }
}

btTransform Pose(Vector3 position, Quaternion rotation, Vector3 scale, Vector3 center) {
  return btTransform(ToBullet(rotation), ToBullet(position + rotation * Vector3::Scale(scale, center)));
}

Collider* ColliderOf(const btCollisionObject* object) { return static_cast<Collider*>(object->getUserPointer()); }

// Bullet's default pools hold 4,096 contact manifolds and collision algorithms, some megabytes
// cleared when the world is made, which is the frame a level wakes in. A race touches far fewer
// pairs; past the pools Bullet allocates from the heap.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

}  // namespace

struct PhysicsWorld::Bullet {
  btDefaultCollisionConfiguration configuration{PoolSizes()};
  Dispatcher dispatcher{&configuration};
  LayeredBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  PairFilter filter;
  // One sphere for every sphere cast, resized per cast, so that casts allocate nothing.
  mutable btSphereShape castSphere{1};
};

PhysicsWorld::PhysicsWorld(World& world) : world_(world), bullet_(std::make_unique<Bullet>()) {
  const auto file = world.AssetsRoot() / "config" / "physics.json";
  if (auto loaded = PhysicsSettings::Load(file)) {
    settings_ = std::move(loaded.value());
  } else {
    Log::Error(loaded.error().message + "; using the default physics settings (every layer collides)", file.string());
  }
  bullet_->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&bullet_->filter);
  // Static colliders are moved only by SyncTransforms, which refreshes their bounds itself.
  bullet_->world.setForceUpdateAllAabbs(false);
  bullet_->world.setGravity(ToBullet(settings_.gravity));
  hook_ = world.AddHook(Stage::Physics, [this] { Step(world_.Time().fixedDeltaTime); });
}

PhysicsWorld::~PhysicsWorld() {
  world_.RemoveHook(hook_);
  assert(colliders_.empty() && bodies_.empty() && "every collider and body leaves before the world ends");
}

btCollisionWorld& PhysicsWorld::BulletWorld() const { return bullet_->world; }

// ---- Joining and leaving ----

void PhysicsWorld::Join(Collider& c) {
  assert(!c.joined_);
  c.physics_ = this;
  c.shape_ = c.BuildShape();
  if (!c.shape_) return;
  c.joined_ = true;
  Transform& t = c.GetTransform();
  c.position_ = t.GetPosition();
  c.rotation_ = t.GetRotation();
  c.scale_ = t.LossyScale();
  c.layer_ = c.GetEntity().GetLayer();
  ApplyScale(*c.shape_, c.scale_);
  c.slot_ = colliders_.size();
  colliders_.push_back(&c);
  for (RigidBody* body : c.GetEntity().GetComponents<RigidBody>()) {
    if (body->body_ && !body->collider_) return Attach(*body, &c);
  }
  AddStatic(c);
}

void PhysicsWorld::Leave(Collider& c) {
  if (!c.joined_) return;
  c.joined_ = false;
  // Swap-remove: a level's teardown is not quadratic in its colliders.
  colliders_[c.slot_] = colliders_.back();
  colliders_[c.slot_]->slot_ = c.slot_;
  colliders_.pop_back();
  if (RigidBody* body = c.body_) {
    Attach(*body, nullptr);
    // The body carries the next collider of its entity, if it has another.
    for (Collider* other : c.GetEntity().GetComponents<Collider>()) {
      if (other->joined_ && other->object_) {
        Attach(*body, other);
        break;
      }
    }
  } else {
    RemoveStatic(c);
  }
  c.shape_.reset();
}

void PhysicsWorld::Forget(Collider& c) {
  // Leaving is reported now: once destroyed, the collider cannot be handed to anyone.
  const uint64_t key = c.GetId().Key();
  std::vector<Overlap> gone;
  std::erase_if(overlaps_, [&](const Overlap& o) {
    if (o.a != key && o.b != key) return false;
    gone.push_back(o);
    return true;
  });
  for (const Overlap& o : gone) {
    Deliver(o.first, o.second, false);
    Deliver(o.second, o.first, false);
  }
}

void PhysicsWorld::Join(RigidBody& b) {
  assert(!b.body_);
  b.physics_ = this;
  b.emptyShape_ = std::make_unique<btEmptyShape>();
  b.body_ = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, b.emptyShape_.get()));
  bodies_.push_back(&b);
  Collider* carried = nullptr;
  for (Collider* c : b.GetEntity().GetComponents<Collider>()) {
    if (c->joined_ && c->object_) {
      carried = c;
      break;
    }
  }
  Attach(b, carried);
  if (!b.isKinematic) b.body_->setLinearVelocity(ToBullet(b.pendingVelocity_));
}

void PhysicsWorld::Leave(RigidBody& b) {
  if (!b.body_) return;
  b.pendingVelocity_ = FromBullet(b.body_->getLinearVelocity());
  bullet_->world.removeRigidBody(b.body_.get());
  if (Collider* c = b.collider_) {
    b.collider_ = nullptr;
    c->body_ = nullptr;
    AddStatic(*c);
  }
  std::erase(bodies_, &b);
  b.body_.reset();
  b.emptyShape_.reset();
}

void PhysicsWorld::Refresh(RigidBody& b) {
  assert(b.body_);
  bullet_->world.removeRigidBody(b.body_.get());
  Configure(b);
  AddObject(b.collider_, &b);
}

void PhysicsWorld::Attach(RigidBody& b, Collider* c) {
  btRigidBody& body = *b.body_;
  if (body.getBroadphaseHandle()) bullet_->world.removeRigidBody(&body);
  if (b.collider_) b.collider_->body_ = nullptr;
  b.collider_ = c;
  if (c) {
    if (c->object_) RemoveStatic(*c);
    c->body_ = &b;
  }
  body.setCollisionShape(c ? c->shape_.get() : b.emptyShape_.get());
  body.setUserPointer(c);
  Transform& t = b.GetTransform();
  b.position_ = t.GetPosition();
  b.rotation_ = t.GetRotation();
  b.layer_ = b.GetEntity().GetLayer();
  const btTransform pose = Pose(b.position_, b.rotation_, t.LossyScale(), c ? c->center : Vector3::Zero());
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  Configure(b);
  AddObject(c, &b);
}

void PhysicsWorld::Configure(RigidBody& b) {
  btRigidBody& body = *b.body_;
  int flags =
      body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                                   btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (b.collider_ && b.collider_->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  // The flags go after setMassProps, which marks a body of mass 0 as static.
  if (b.isKinematic) {
    body.setMassProps(0, btVector3(0, 0, 0));
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    // Awake until a sync finds it where it was (see Rest).
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0);
  } else {
    const float mass = std::max(b.mass, 1e-7f);
    btVector3 inertia(0, 0, 0);
    if (b.collider_) {
      if (b.collider_->shape_->isConcave()) {
        Log::Warning("RigidBody on '" + b.GetEntity().GetName() +
                         "': a triangle mesh cannot move dynamically; set 'convex' on its MeshCollider",
                     b.GetEntity().GetName());
      } else {
        b.collider_->shape_->calculateLocalInertia(mass, inertia);
      }
    }
    body.setMassProps(mass, inertia);
    body.setCollisionFlags(flags);
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0);
  }
  const btVector3 gravity = b.useGravity ? ToBullet(settings_.gravity) : btVector3(0, 0, 0);
  body.setFlags(b.useGravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                             : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body.setGravity(gravity);
  body.updateInertiaTensor();
}

void PhysicsWorld::AddStatic(Collider& c) {
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(c.shape_.get());
  object->setWorldTransform(Pose(c.position_, c.rotation_, c.scale_, c.center));
  object->setUserPointer(&c);
  object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                            (c.isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
  // Static objects never count as active, so Bullet's per-step bounds refresh passes them by.
  object->forceActivationState(ISLAND_SLEEPING);
  c.object_ = std::move(object);
  AddObject(&c, nullptr);
}

void PhysicsWorld::RemoveStatic(Collider& c) {
  bullet_->world.removeCollisionObject(c.object_.get());
  c.object_.reset();
}

void PhysicsWorld::AddObject(Collider* c, RigidBody* b) {
  const int layer = (b ? b->GetEntity() : c->GetEntity()).GetLayer();
  const int group = static_cast<int>(1u << layer);
  const int mask = static_cast<int>(settings_.CollisionMask(layer));
  if (b)
    bullet_->world.addRigidBody(b->body_.get(), group, mask);
  else
    bullet_->world.addCollisionObject(c->object_.get(), group, mask);
}

// ---- Settings ----

void PhysicsWorld::SetGravity(Vector3 gravity) {
  settings_.gravity = gravity;
  bullet_->world.setGravity(ToBullet(gravity));
  for (RigidBody* b : bodies_)
    if (b->useGravity) b->body_->setGravity(ToBullet(gravity));
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  assert(a >= 0 && a < kLayerCount && b >= 0 && b < kLayerCount);
  settings_.SetLayersCollide(a, b, collide);
  // Re-adding every object rebuilds its broadphase pairs under the new matrix.
  for (Collider* c : colliders_) {
    if (c->object_) {
      bullet_->world.removeCollisionObject(c->object_.get());
      AddObject(c, nullptr);
    }
  }
  for (RigidBody* body : bodies_) {
    bullet_->world.removeRigidBody(body->body_.get());
    AddObject(body->collider_, body);
  }
}

// ---- The fixed step ----

void PhysicsWorld::Step(float seconds) {
  SyncTransforms();
  Simulate(seconds);
  ReportTriggers();
}

void PhysicsWorld::SyncTransforms() {
  btDiscreteDynamicsWorld& w = bullet_->world;
  for (Collider* c : colliders_) {
    Transform& t = c->GetTransform();
    const Vector3 position = t.GetPosition();
    const Quaternion rotation = t.GetRotation();
    const Vector3 scale = t.LossyScale();
    const int layer = c->GetEntity().GetLayer();
    RigidBody* body = c->body_;
    if (layer != c->layer_) {
      c->layer_ = layer;
      if (body) {
        body->layer_ = layer;
        w.removeRigidBody(body->body_.get());
        AddObject(c, body);
      } else {
        w.removeCollisionObject(c->object_.get());
        AddObject(c, nullptr);
      }
    }
    const bool rescaled = !Vector3::ExactlyEqual(scale, c->scale_);
    if (rescaled) {
      c->scale_ = scale;
      ApplyScale(*c->shape_, scale);
      if (body) Configure(*body);
    }
    if (!rescaled && Vector3::ExactlyEqual(position, c->position_) && SameRotation(rotation, c->rotation_)) {
      if (body && body->isKinematic) Rest(*body);
      continue;
    }
    c->position_ = position;
    c->rotation_ = rotation;
    const btTransform pose = Pose(position, rotation, scale, c->center);
    if (body) {
      body->body_->setWorldTransform(pose);
      // A kinematic body keeps its previous pose as the interpolation pose: Bullet derives its
      // velocity from the two, so it pushes dynamic bodies as it moves.
      if (!body->isKinematic) body->body_->setInterpolationWorldTransform(pose);
      body->body_->activate(true);
      w.updateSingleAabb(body->body_.get());
    } else {
      c->object_->setWorldTransform(pose);
      w.updateSingleAabb(c->object_.get());
    }
  }
  for (RigidBody* b : bodies_)
    if (!b->collider_) SyncBody(*b);
}

void PhysicsWorld::SyncBody(RigidBody& b) {
  Transform& t = b.GetTransform();
  const Vector3 position = t.GetPosition();
  const Quaternion rotation = t.GetRotation();
  const int layer = b.GetEntity().GetLayer();
  if (layer != b.layer_) {
    b.layer_ = layer;
    bullet_->world.removeRigidBody(b.body_.get());
    AddObject(nullptr, &b);
  }
  if (Vector3::ExactlyEqual(position, b.position_) && SameRotation(rotation, b.rotation_)) {
    if (b.isKinematic) Rest(b);
    return;
  }
  b.position_ = position;
  b.rotation_ = rotation;
  const btTransform pose(ToBullet(rotation), ToBullet(position));
  b.body_->setWorldTransform(pose);
  if (!b.isKinematic) b.body_->setInterpolationWorldTransform(pose);
  b.body_->activate(true);
  bullet_->world.updateSingleAabb(b.body_.get());
}

// A kinematic body that did not move since the last step sleeps: Bullet then skips its bounds
// refresh, so the broadphase stops treating it as moving, and the next move wakes it. The step
// would have given it no velocity; nor does sleep, so it pushes nothing while it rests.
void PhysicsWorld::Rest(RigidBody& b) {
  btRigidBody& body = *b.body_;
  if (body.getActivationState() == ISLAND_SLEEPING) return;
  body.setLinearVelocity(btVector3(0, 0, 0));
  body.setAngularVelocity(btVector3(0, 0, 0));
  body.setInterpolationWorldTransform(body.getWorldTransform());
  body.setActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::Simulate(float seconds) {
  // No substeps: the engine's fixed step is the simulation step.
  bullet_->world.stepSimulation(seconds, 0);
  for (RigidBody* b : bodies_) {
    btRigidBody& body = *b->body_;
    if (b->isKinematic || !body.isActive()) continue;
    const btTransform& pose = body.getWorldTransform();
    Transform& t = b->GetTransform();
    const Quaternion rotation = FromBullet(pose.getRotation());
    Vector3 position = FromBullet(pose.getOrigin());
    if (Collider* c = b->collider_) position -= rotation * Vector3::Scale(c->scale_, c->center);
    t.SetPositionAndRotation(position, rotation);
    // Remember what the transform reports, so that the next sync sees no change of its own making.
    Vector3& seenPosition = b->collider_ ? b->collider_->position_ : b->position_;
    Quaternion& seenRotation = b->collider_ ? b->collider_->rotation_ : b->rotation_;
    seenPosition = t.GetPosition();
    seenRotation = t.GetRotation();
  }
}

void PhysicsWorld::ReportTriggers() {
  btDiscreteDynamicsWorld& w = bullet_->world;
  // The step moved dynamic bodies after its own collision pass; bring their bounds and the
  // broadphase pairs up to date so that triggers see the poses the step produced.
  for (RigidBody* b : bodies_)
    if (!b->isKinematic && b->body_->isActive()) w.updateSingleAabb(b->body_.get());
  w.computeOverlappingPairs();

  found_.clear();
  const btBroadphasePairArray& pairs = bullet_->broadphase.getOverlappingPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    auto* a = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
    if (a->hasContactResponse() && b->hasContactResponse()) continue;
    Collider* ca = ColliderOf(a);
    Collider* cb = ColliderOf(b);
    if (!ca || !cb) continue;
    if (!Overlapping(w, a, b)) continue;
    // The trigger's side hears first.
    const bool aFirst = !a->hasContactResponse();
    const ObjectId first = aFirst ? ca->GetId() : cb->GetId(), second = aFirst ? cb->GetId() : ca->GetId();
    found_.push_back({std::min(first.Key(), second.Key()), std::max(first.Key(), second.Key()), first, second});
  }
  std::sort(found_.begin(), found_.end());
  entered_.clear();
  exited_.clear();
  std::set_difference(found_.begin(), found_.end(), overlaps_.begin(), overlaps_.end(), std::back_inserter(entered_));
  std::set_difference(overlaps_.begin(), overlaps_.end(), found_.begin(), found_.end(), std::back_inserter(exited_));
  overlaps_.swap(found_);
  // Listeners may enable, disable or destroy colliders: each call re-finds both sides by id.
  for (const Overlap& o : exited_) {
    Deliver(o.first, o.second, false);
    Deliver(o.second, o.first, false);
  }
  for (const Overlap& o : entered_) {
    Deliver(o.first, o.second, true);
    Deliver(o.second, o.first, true);
  }
}

void PhysicsWorld::Deliver(ObjectId self, ObjectId other, bool enter) {
  auto* side = static_cast<Collider*>(FindObject(self));
  if (!side || !FindObject(other)) return;
  std::vector<ObjectId> recipients;
  for (const auto& component : side->GetEntity().Components())
    if (component->IsLive()) recipients.push_back(component->GetId());
  for (ObjectId id : recipients) {
    auto* component = static_cast<Component*>(FindObject(id));
    auto* target = static_cast<Collider*>(FindObject(other));
    if (!component || !target || !component->IsLive()) continue;
    GuardedCall(*component, [&] { enter ? component->OnTriggerEnter(*target) : component->OnTriggerExit(*target); });
  }
}

// ---- Queries ----

template <class Callback>
bool PhysicsWorld::Cast(Callback& callback, Vector3 direction, float length, RaycastHit& hit) const {
  if (!callback.hasHit()) return false;
  const btCollisionObject* object;
  if constexpr (std::is_same_v<Callback, RayCallback>)
    object = callback.m_collisionObject;
  else
    object = callback.m_hitCollisionObject;
  Collider* collider = ColliderOf(object);
  Vector3 normal = FromBullet(callback.m_hitNormalWorld).Normalized();
  // Triangles have two faces; report the one the cast met.
  if (Vector3::Dot(normal, direction) > 0) normal = -normal;
  hit.point = FromBullet(callback.m_hitPointWorld);
  hit.normal = normal;
  hit.distance = callback.m_closestHitFraction * length;
  hit.collider = collider;
  hit.entity = &collider->GetEntity();
  return true;
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                           LayerMask mask) const {
  const Vector3 unit = direction.Normalized();
  const float length = std::min(maxDistance, kMaxCastDistance);
  if (unit == Vector3::Zero() || !(length > 0)) return false;
  const btVector3 from = ToBullet(origin), to = ToBullet(origin + unit * length);
  RayCallback callback(from, to);
  callback.m_collisionFilterMask = static_cast<int>(mask.value);
  bullet_->world.rayTest(from, to, callback);
  return Cast(callback, unit, length, hit);
}

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                              LayerMask mask) const {
  const Vector3 unit = direction.Normalized();
  const float length = std::min(maxDistance, kMaxCastDistance);
  if (unit == Vector3::Zero() || !(length > 0) || !(radius > 0)) return false;
  bullet_->castSphere.setUnscaledRadius(radius);
  const btTransform from(btQuaternion::getIdentity(), ToBullet(origin));
  const btTransform to(btQuaternion::getIdentity(), ToBullet(origin + unit * length));
  SweepCallback callback(from.getOrigin(), to.getOrigin());
  callback.m_collisionFilterMask = static_cast<int>(mask.value);
  bullet_->world.convexSweepTest(&bullet_->castSphere, from, to, callback);
  return Cast(callback, unit, length, hit);
}

}  // namespace Engine
