#pragma once

#include "engine/math/vector3.h"

namespace Engine {

/// A rotation as a unit quaternion (x, y, z vector part, w scalar part). Angles are in degrees;
/// a positive angle turns clockwise as seen from the tip of the axis (left-handed), so a positive
/// yaw about Up turns Forward towards Right and a positive pitch about Right turns it Down.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

  /// Rotation about z by zDegrees, then about x by xDegrees, then about y by yDegrees, all about
  /// world axes: Euler(x, y, z) == AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward).
  static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
  static Quaternion Euler(Vector3 degrees);
  /// Rotation by degrees about axis (any length); identity for a zero axis.
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  /// The rotation whose +z maps to forward and whose +x maps to normalize(Cross(up, forward)),
  /// so its +y is as close to up as possible. A zero forward gives the identity; a forward
  /// parallel to up gives the smallest rotation taking +z to forward.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
  /// The smallest rotation taking direction from to direction to; identity if either is zero.
  /// Opposite directions turn 180 degrees about an axis perpendicular to from.
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  /// Constant-speed interpolation along the shorter arc; t is clamped to [0, 1].
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  /// Slerp that extrapolates for t outside [0, 1].
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  /// Normalized linear interpolation along the shorter arc; cheaper than Slerp but not constant
  /// speed. t is clamped to [0, 1].
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  /// Turns from towards to by at most maxDegrees, never past it.
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
  /// Angle in degrees, in [0, 180], of the rotation taking a to b.
  static float Angle(Quaternion a, Quaternion b);
  static float Dot(Quaternion a, Quaternion b);
  /// The opposite rotation; identity for a zero quaternion.
  static Quaternion Inverse(Quaternion q);

  /// Unit-length copy; identity when the length is nearly zero.
  Quaternion Normalized() const;
  /// Angles that Euler() turns back into this rotation, each in [0, 360). x is read in
  /// [-90, 90] (as 270..360 and 0..90); at x = +-90 the y and z turns share an axis and z is 0.
  Vector3 EulerAngles() const;
};

/// Composition: (a * b) applies b first, then a.
Quaternion operator*(Quaternion a, Quaternion b);
/// v rotated by the unit quaternion q.
Vector3 operator*(Quaternion q, Vector3 v);
/// Same rotation: |Dot(a, b)| > 1 - 1e-6, so q and -q compare equal.
bool operator==(Quaternion a, Quaternion b);
inline bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }

}  // namespace Engine
