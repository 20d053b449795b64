#pragma once
// UiMatrix: an affine placement (3 x 4, rotation and scale in the first three columns, translation
// in the last) from a UI element's own space to its canvas's. Kept apart from glm so that the UI's
// public headers stay light.

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Engine {

struct UiMatrix {
  // Row-major: m[row][column].
  float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

  static UiMatrix Identity() { return {}; }
  /// Translation, then rotation, then scale applied to a point: T * R * S.
  static UiMatrix FromTrs(Vector3 position, Quaternion rotation, Vector3 scale);

  Vector3 Apply(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
  }
  /// The point in this matrix's source space that it maps to `p`; the origin when it is singular
  /// (an element scaled to zero has no inside).
  Vector3 Inverse(Vector3 p) const;

  friend UiMatrix operator*(const UiMatrix& a, const UiMatrix& b);
  friend bool operator==(const UiMatrix& a, const UiMatrix& b);
};

}  // namespace Engine
