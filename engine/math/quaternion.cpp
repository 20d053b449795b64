#include "engine/math/quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace Engine {
namespace {

Quaternion Scaled(Quaternion q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }

Quaternion Sum(Quaternion a, Quaternion b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }

// Same rotation, other hemisphere: used to take the shorter arc.
Quaternion Negated(Quaternion q) { return {-q.x, -q.y, -q.z, -q.w}; }

Quaternion AboutUnitAxis(float radians, Vector3 unitAxis) {
  const float s = std::sin(radians * 0.5f);
  return {unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, std::cos(radians * 0.5f)};
}

// Rotation whose images of the x, y and z axes are the given orthonormal columns. Picks the
// largest of w, x, y, z to divide by, so no branch loses precision (Shepperd's method).
Quaternion FromBasis(Vector3 c0, Vector3 c1, Vector3 c2) {
  const float m00 = c0.x, m10 = c0.y, m20 = c0.z;
  const float m01 = c1.x, m11 = c1.y, m21 = c1.z;
  const float m02 = c2.x, m12 = c2.y, m22 = c2.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0) {
    const float s = std::sqrt(trace + 1) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1 + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1 + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1 + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

// Degrees folded into [0, 360), after the cast so that float rounding cannot produce 360.
float WrapDegrees(double degrees) {
  float wrapped = static_cast<float>(std::fmod(degrees, 360.0));
  if (wrapped < 0) wrapped += 360;
  if (wrapped >= 360) wrapped -= 360;
  return wrapped + 0.0f;  // turns -0 into +0
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
  const Quaternion qx = AboutUnitAxis(xDegrees * Mathf::kDeg2Rad, Vector3::Right());
  const Quaternion qy = AboutUnitAxis(yDegrees * Mathf::kDeg2Rad, Vector3::Up());
  const Quaternion qz = AboutUnitAxis(zDegrees * Mathf::kDeg2Rad, Vector3::Forward());
  return qy * qx * qz;
}

Quaternion Quaternion::Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const Vector3 unitAxis = axis.Normalized();
  if (unitAxis.SqrMagnitude() == 0) return Identity();
  return AboutUnitAxis(degrees * Mathf::kDeg2Rad, unitAxis);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 zAxis = forward.Normalized();
  if (zAxis.SqrMagnitude() == 0) return Identity();
  const Vector3 xAxis = Vector3::Cross(up.Normalized(), zAxis).Normalized();
  // Forward (anti)parallel to up leaves no roll to honour; any rotation onto forward is valid,
  // and the smallest one keeps continuity with the common "look straight up/down" case.
  if (xAxis.SqrMagnitude() == 0) return FromToRotation(Vector3::Forward(), zAxis);
  return FromBasis(xAxis, Vector3::Cross(zAxis, xAxis), zAxis);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  const Vector3 f = from.Normalized();
  const Vector3 t = to.Normalized();
  if (f.SqrMagnitude() == 0 || t.SqrMagnitude() == 0) return Identity();
  const float cosine = Vector3::Dot(f, t);
  if (cosine < -1 + 1e-6f) {
    // Every axis perpendicular to from works; prefer turning about a world axis.
    Vector3 axis = Vector3::Cross(f, Vector3::Right());
    if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(f, Vector3::Up());
    return AngleAxis(180, axis);
  }
  // (sin(a) * axis, 1 + cos(a)) is the wanted rotation scaled by 2 cos(a / 2), so normalising it
  // gives the rotation without any trigonometry.
  const Vector3 c = Vector3::Cross(f, t);
  return Quaternion{c.x, c.y, c.z, 1 + cosine}.Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float cosine = Dot(a, b);
  if (cosine < 0) {
    b = Negated(b);
    cosine = -cosine;
  }
  // Nearly equal rotations: sin(theta) is tiny and the weights below would be noise, while the
  // straight line is indistinguishable from the arc.
  if (cosine > 0.9995f) return Sum(a, Scaled(Sum(b, Negated(a)), t)).Normalized();
  const float theta = std::acos(cosine);
  const float sinTheta = std::sin(theta);
  const float wa = std::sin((1 - t) * theta) / sinTheta;
  const float wb = std::sin(t * theta) / sinTheta;
  return Sum(Scaled(a, wa), Scaled(b, wb)).Normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  if (Dot(a, b) < 0) b = Negated(b);
  return Sum(a, Scaled(Sum(b, Negated(a)), t)).Normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle == 0) return to;
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  const float cosine = std::min(std::fabs(Dot(a, b)), 1.0f);
  // Treat rotations that == calls equal as zero apart, so Angle and == agree.
  if (cosine > 1 - 1e-6f) return 0;
  return 2 * std::acos(cosine) * Mathf::kRad2Deg;
}

float Quaternion::Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

Quaternion Quaternion::Inverse(Quaternion q) {
  const float sqrMagnitude = Dot(q, q);
  if (sqrMagnitude < 1e-12f) return Identity();
  return Scaled({-q.x, -q.y, -q.z, q.w}, 1 / sqrMagnitude);
}

Quaternion Quaternion::Normalized() const {
  const float magnitude = std::sqrt(Dot(*this, *this));
  if (magnitude < 1e-6f) return Identity();
  return Scaled(*this, 1 / magnitude);
}

Vector3 Quaternion::EulerAngles() const {
  // Double precision keeps the read-back close to the rotation this float quaternion encodes.
  const double qx = x, qy = y, qz = z, qw = w;
  // Entries of the rotation matrix R = Ry * Rx * Rz that the decomposition needs:
  // R12 = -sin(ex), R02 / R22 = tan(ey), R10 / R11 = tan(ez), cos(ex) = hypot(R10, R11).
  const double r00 = 1 - 2 * (qy * qy + qz * qz);
  const double r02 = 2 * (qx * qz + qw * qy);
  const double r10 = 2 * (qx * qy + qw * qz);
  const double r11 = 1 - 2 * (qx * qx + qz * qz);
  const double r12 = 2 * (qy * qz - qw * qx);
  const double r20 = 2 * (qx * qz - qw * qy);
  const double r22 = 1 - 2 * (qx * qx + qy * qy);
  const double cosX = std::hypot(r10, r11);
  const double ex = std::atan2(-r12, cosX);
  double ey, ez;
  // At x = +-90 (cos x = 0) only y - z or y + z is defined. The threshold sits above the noise
  // of a float quaternion, so Euler(90, y, 0) reads back as (90, y, 0) rather than splitting y
  // between y and z; the rotation read back differs by at most about 1e-5 rad.
  if (cosX < 1e-5) {
    ey = std::atan2(-r20, r00);
    ez = 0;
  } else {
    ey = std::atan2(r02, r22);
    ez = std::atan2(r10, r11);
  }
  constexpr double kToDegrees = 180.0 / 3.14159265358979323846;
  return {WrapDegrees(ex * kToDegrees), WrapDegrees(ey * kToDegrees), WrapDegrees(ez * kToDegrees)};
}

Quaternion operator*(Quaternion a, Quaternion b) {
  return {
      a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
      a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
      a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
      a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
  };
}

Vector3 operator*(Quaternion q, Vector3 v) {
  // v + 2w(u x v) + 2u x (u x v): the sandwich product q v q* without building a matrix.
  const Vector3 u{q.x, q.y, q.z};
  const Vector3 t = 2 * Vector3::Cross(u, v);
  return v + q.w * t + Vector3::Cross(u, t);
}

bool operator==(Quaternion a, Quaternion b) { return std::fabs(Quaternion::Dot(a, b)) > 1 - 1e-6f; }

}  // namespace Engine
