#pragma once
// The primitive colliders. Sizes are in the entity's own space and scale with its transform.

#include "engine/physics/collider.h"

namespace Engine {

class BoxCollider final : public Collider {
 public:
  Vector3 size = Vector3::One();  // edge lengths, metres

 private:
  std::unique_ptr<btCollisionShape> BuildShape() const override;
};

/// A sphere scales with the largest component of the entity's scale.
class SphereCollider final : public Collider {
 public:
  float radius = 0.5f;

 private:
  std::unique_ptr<btCollisionShape> BuildShape() const override;
};

/// A capsule along one of the entity's axes; `height` includes the two caps.
class CapsuleCollider final : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;
  int direction = 1;  // 0: x, 1: y, 2: z

 private:
  std::unique_ptr<btCollisionShape> BuildShape() const override;
};

}  // namespace Engine
