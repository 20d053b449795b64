#pragma once

namespace Engine {

/// A 3D vector of floats in world units (metres). Axes: x right, y up, z forward (left-handed).
struct Vector3 {
  float x = 0, y = 0, z = 0;

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Down() { return {0, -1, 0}; }
  static constexpr Vector3 Left() { return {-1, 0, 0}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Back() { return {0, 0, -1}; }

  static float Dot(Vector3 a, Vector3 b);
  /// (ay*bz - az*by, az*bx - ax*bz, ax*by - ay*bx); with our axes Cross(Up, Forward) == Right.
  static Vector3 Cross(Vector3 a, Vector3 b);
  static float Distance(Vector3 a, Vector3 b);
  /// Linear blend from a (t = 0) to b (t = 1); t is clamped to [0, 1].
  static Vector3 Lerp(Vector3 a, Vector3 b, float t);
  /// Linear blend that extrapolates for t outside [0, 1].
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
  /// Moves current towards target by at most maxDistanceDelta, never past it.
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
  /// The component of v along onNormal (any length); zero when onNormal is nearly zero.
  static Vector3 Project(Vector3 v, Vector3 onNormal);
  /// v with its component along planeNormal removed.
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
  /// Unsigned angle between two directions in degrees, in [0, 180]; 0 if either is nearly zero.
  static float Angle(Vector3 from, Vector3 to);
  /// Angle in degrees in [-180, 180] with the sign of Dot(axis, Cross(from, to)): turning Forward
  /// to Right about Up is +90 (clockwise seen from above).
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
  /// Component-wise product.
  static Vector3 Scale(Vector3 a, Vector3 b);
  /// Component-wise; inline, since bounding-box loops call them per vertex.
  static constexpr Vector3 Min(Vector3 a, Vector3 b) {
    return {b.x < a.x ? b.x : a.x, b.y < a.y ? b.y : a.y, b.z < a.z ? b.z : a.z};
  }
  static constexpr Vector3 Max(Vector3 a, Vector3 b) {
    return {a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y, a.z < b.z ? b.z : a.z};
  }
  /// Exact component comparison, for keys in sets and maps where == (a tolerance) would break
  /// transitivity.
  static constexpr bool ExactlyEqual(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

  float Magnitude() const;
  float SqrMagnitude() const;
  /// Unit vector in the same direction, or zero when the magnitude is below 1e-5.
  Vector3 Normalized() const;

  /// Component by index: 0 is x, 1 is y, 2 is z; any other index is a programming error.
  float& operator[](int index);
  float operator[](int index) const;

  constexpr Vector3& operator+=(Vector3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr Vector3& operator-=(Vector3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr Vector3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  constexpr Vector3& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(Vector3 v) { return {-v.x, -v.y, -v.z}; }
constexpr Vector3 operator*(Vector3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator*(float s, Vector3 v) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator/(Vector3 v, float s) { return {v.x / s, v.y / s, v.z / s}; }

/// Approximate equality: the squared distance is below 9.9999994e-11 (a distance of about 1e-5),
/// so positions that differ only by float rounding compare equal. Not transitive; see
/// ExactlyEqual.
constexpr bool operator==(Vector3 a, Vector3 b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz < 9.9999994e-11f;
}
constexpr bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

}  // namespace Engine
