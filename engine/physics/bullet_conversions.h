#pragma once
// Conversions between our maths types and Bullet's, for this folder's .cpp files only. Both use
// the same quaternion product and vector rotation, so these are plain component copies.

#include <LinearMath/btTransform.h>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Engine {

inline btVector3 ToBullet(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBullet(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

}  // namespace Engine
