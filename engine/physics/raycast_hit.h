#pragma once

#include "engine/core/entity.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace Engine {

class Collider;

/// The closest hit of a ray or sphere cast.
struct RaycastHit {
  Vector3 point;       // world point of contact on the collider's surface
  Vector3 normal;      // unit surface normal at the point, facing the cast
  float distance = 0;  // metres travelled along the cast (by the sphere's centre for sphere casts)
  Ref<Collider> collider;
  Ref<Entity> entity;
};

}  // namespace Engine
