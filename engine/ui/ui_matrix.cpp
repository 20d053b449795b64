/*
 * Builds, combines, inverts and compares the 3 x 4 placements of UI elements. The missing fourth
 * row is taken as 0 0 0 1, which is why translation needs separate handling in the product and the
 * inverse.
 */
#include "engine/ui/ui_matrix.h"

#include <cmath>

namespace Engine {

UiMatrix UiMatrix::FromTrs(Vector3 position, Quaternion rotation, Vector3 scale) {
  // Each column is where one scaled axis lands after rotation. With no rotation, scale 2 and
  // position (5, 0, 0), the point (1, 0, 0) maps to (7, 0, 0).
  const Vector3 x = rotation * Vector3{scale.x, 0, 0};
  const Vector3 y = rotation * Vector3{0, scale.y, 0};
  const Vector3 z = rotation * Vector3{0, 0, scale.z};
  UiMatrix r;
  r.m[0][0] = x.x, r.m[0][1] = y.x, r.m[0][2] = z.x, r.m[0][3] = position.x;
  r.m[1][0] = x.y, r.m[1][1] = y.y, r.m[1][2] = z.y, r.m[1][3] = position.y;
  r.m[2][0] = x.z, r.m[2][1] = y.z, r.m[2][2] = z.z, r.m[2][3] = position.z;
  return r;
}

Vector3 UiMatrix::Inverse(Vector3 p) const {
  const float a = m[0][0], b = m[0][1], c = m[0][2];
  const float d = m[1][0], e = m[1][1], f = m[1][2];
  const float g = m[2][0], h = m[2][1], i = m[2][2];
  const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  // The determinant is the volume scale: a uniform scale of 0.001 gives 1e-9 and is still
  // inverted.
  if (std::fabs(det) < 1e-12f) return {};
  // Translation was applied last, so it is undone first; the adjugate over the determinant then
  // undoes the 3 x 3 part.
  const float x = p.x - m[0][3], y = p.y - m[1][3], z = p.z - m[2][3];
  return {((e * i - f * h) * x + (c * h - b * i) * y + (b * f - c * e) * z) / det,
          ((f * g - d * i) * x + (a * i - c * g) * y + (c * d - a * f) * z) / det,
          ((d * h - e * g) * x + (b * g - a * h) * y + (a * e - b * d) * z) / det};
}

// The product applies `b` first, then `a`, so a parent's matrix goes on the left.
UiMatrix operator*(const UiMatrix& a, const UiMatrix& b) {
  UiMatrix r;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 4; ++col) {
      float v = col == 3 ? a.m[row][3] : 0;
      for (int k = 0; k < 3; ++k) v += a.m[row][k] * b.m[k][col];
      r.m[row][col] = v;
    }
  }
  return r;
}

// Exact comparison with no tolerance: the slightest change counts as different.
bool operator==(const UiMatrix& a, const UiMatrix& b) {
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col)
      if (a.m[row][col] != b.m[row][col]) return false;
  return true;
}

}  // namespace Engine
