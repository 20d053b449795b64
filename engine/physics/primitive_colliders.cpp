/*
 * Turns the sizes set on box, sphere and capsule colliders into Bullet shapes, in the entity's own
 * space with no scale applied here. Each BuildShape checks its fields first and, when one is
 * unusable, logs the entity and field and returns null instead of a shape.
 */
#include "engine/physics/primitive_colliders.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>

#include "engine/base/log.h"
#include "engine/core/entity.h"
#include "engine/core/reflect.h"

namespace Engine {
namespace {

// Bad sizes are data errors: reported with the entity, the component and the field.
bool CheckPositive(const Collider& collider, const char* type, const char* field, float value) {
  // NaN compares false here, so it is refused along with zero and negative values.
  if (value > 0) return true;
  const std::string& name = collider.GetEntity().GetName();
  Log::Error(std::string(type) + " on '" + name + "': the field '" + field + "' must be above zero, found " +
                 std::to_string(value) + "; the collider is left out of physics",
             name);
  return false;
}

}  // namespace

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape() const {
  // The smallest edge stands for all three: (2, 0, 1) is refused, and the log shows the 0 without
  // naming the axis.
  if (!CheckPositive(*this, "BoxCollider", "size", std::min({size.x, size.y, size.z}))) return nullptr;
  // Bullet takes half extents, so a size of (2, 4, 6) becomes (1, 2, 3).
  return std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f);
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape() const {
  if (!CheckPositive(*this, "SphereCollider", "radius", radius)) return nullptr;
  return std::make_unique<btSphereShape>(radius);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape() const {
  if (!CheckPositive(*this, "CapsuleCollider", "radius", radius)) return nullptr;
  // Without this check a direction of 3 would fall through to the y capsule returned last.
  if (direction < 0 || direction > 2) {
    const std::string& name = GetEntity().GetName();
    Log::Error("CapsuleCollider on '" + name + "': the field 'direction' must be 0, 1 or 2, found " +
                   std::to_string(direction) + "; the collider is left out of physics",
               name);
    return nullptr;
  }
  // Bullet's height is the straight part between the caps.
  const float straight = std::max(0.0f, height - 2 * radius);
  // Radius 0.5 and height 2 leave a straight part of 1. Height 0.5 would give -0.5 and is clamped
  // to 0, which makes a sphere of the full radius, taller than the height asked for.
  if (direction == 0) return std::make_unique<btCapsuleShapeX>(radius, straight);
  if (direction == 2) return std::make_unique<btCapsuleShapeZ>(radius, straight);
  return std::make_unique<btCapsuleShape>(radius, straight);
}

ENGINE_REFLECT(Engine::BoxCollider, Engine::Collider) { type.Field("size", &BoxCollider::size); }

ENGINE_REFLECT(Engine::SphereCollider, Engine::Collider) { type.Field("radius", &SphereCollider::radius); }

ENGINE_REFLECT(Engine::CapsuleCollider, Engine::Collider) {
  type.Field("radius", &CapsuleCollider::radius);
  type.Field("height", &CapsuleCollider::height);
  type.Field("direction", &CapsuleCollider::direction);
}

}  // namespace Engine
