/*
 * Implements the 3D vector operations on values, without shared state. Lengths come from
 * SqrMagnitude, and the angle and projection methods build on Dot and Cross. Methods that divide
 * by a length first test for a zero or tiny one and return a fixed fallback, so degenerate input
 * does not become NaN.
 */
#include "engine/math/vector3.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/math/mathf.h"

namespace Engine {

float Vector3::Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vector3 Vector3::Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  const Vector3 toTarget = target - current;
  const float distance = toTarget.Magnitude();
  // The zero check protects the division below. A negative maxDistanceDelta skips the snap and
  // moves away from target: from x = 0 towards x = 10, -2 ends at x = -2.
  if (distance == 0 || (maxDistanceDelta >= 0 && distance <= maxDistanceDelta)) return target;
  return current + toTarget / distance * maxDistanceDelta;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
  const float sqrMagnitude = onNormal.SqrMagnitude();
  // Below this the direction of onNormal is noise; projecting on it would amplify rounding.
  if (sqrMagnitude < 1e-12f) return Zero();
  // Dividing by the squared length cancels the length of onNormal: (3, 4, 0) on (2, 0, 0) gives 6
  // / 4 = 1.5, hence (3, 0, 0).
  return onNormal * (Dot(v, onNormal) / sqrMagnitude);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }

float Vector3::Angle(Vector3 from, Vector3 to) {
  const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  // The product of both lengths is tested, so a short vector still yields an angle when the other
  // is long enough.
  if (denominator < 1e-15f) return 0;
  // Rounding can push the cosine just outside [-1, 1], where acos gives NaN.
  const float cosine = std::clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(cosine) * Mathf::kRad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  // Sign maps zero to 1, so exactly opposite vectors give +180 whatever the axis.
  return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

float Vector3::Magnitude() const { return std::sqrt(SqrMagnitude()); }

float Vector3::SqrMagnitude() const { return x * x + y * y + z * z; }

Vector3 Vector3::Normalized() const {
  const float magnitude = Magnitude();
  return magnitude > 1e-5f ? *this / magnitude : Zero();
}

float& Vector3::operator[](int index) {
  assert(index >= 0 && index < 3 && "Vector3 index out of range");
  return index == 0 ? x : index == 1 ? y : z;
}

float Vector3::operator[](int index) const {
  assert(index >= 0 && index < 3 && "Vector3 index out of range");
  return index == 0 ? x : index == 1 ? y : z;
}

}  // namespace Engine
