/*
 * Checks the point layout of a chain of cubic Bezier segments, slices it into segments and derives
 * control points from anchors. The index arithmetic relies on a layout that Validate accepts,
 * which the counting methods assert. ApplyControlMode rewrites the points in place, so in
 * Automatic mode it must run before GetPointsInSegment for segments to show the derived curve.
 */
#include "engine/paths/bezier_path.h"

#include <cassert>

#include "engine/core/reflect.h"

namespace Engine {

Status BezierPath::Validate() const {
  const size_t n = points.size();
  if (isClosed && (n < 6 || n % 3 != 0))
    return Error{"a closed path needs 3 points per anchor and at least 2 anchors (6, 9, 12, ... points); it has " +
                 std::to_string(n)};
  if (!isClosed && (n < 4 || n % 3 != 1))
    return Error{"an open path needs 3 points per segment plus 1 (4, 7, 10, ... points); it has " + std::to_string(n)};
  return {};
}

int BezierPath::NumSegments() const {
  assert(Validate().has_value());
  return isClosed ? NumPoints() / 3 : (NumPoints() - 1) / 3;
}

int BezierPath::NumAnchors() const {
  assert(Validate().has_value());
  return isClosed ? NumPoints() / 3 : (NumPoints() + 2) / 3;
}

std::array<Vector3, 4> BezierPath::GetPointsInSegment(int index) const {
  assert(index >= 0 && index < NumSegments());
  const int first = index * 3;
  // With 6 points, closed segment 1 starts at 3 and ends at 6 % 6 = 0; on an open path the modulo
  // changes nothing.
  const int last = (first + 3) % NumPoints();  // the closing segment ends at a0
  return {points[first], points[first + 1], points[first + 2], points[last]};
}

void BezierPath::ApplyControlMode() {
  if (controlMode != BezierControlMode::Automatic) return;
  const int n = NumPoints(), anchors = NumAnchors();
  // Adding n before the second % matters because C++ keeps the sign: index -1 becomes n - 1.
  const auto wrap = [n](int i) { return (i % n + n) % n; };
  // With no interior anchor the loop below would set nothing, and the end step would average stale
  // control points.
  if (!isClosed && anchors == 2) {
    points[1] = Vector3::LerpUnclamped(points[0], points[3], 1.0f / 3);
    points[2] = Vector3::LerpUnclamped(points[0], points[3], 2.0f / 3);
    return;
  }
  for (int k = 0; k < anchors; ++k) {
    const bool first = k == 0, last = k == anchors - 1;
    if (!isClosed && (first || last)) continue;
    const Vector3 anchor = points[3 * k];
    const Vector3 toPrevious = points[wrap(3 * k - 3)] - anchor, toNext = points[wrap(3 * k + 3)] - anchor;
    // Unit vectors make the tangent independent of how far away each neighbour is.
    Vector3 direction = (toNext.Normalized() - toPrevious.Normalized()).Normalized();
    if (direction == Vector3::Zero()) direction = toNext.Normalized();  // the path turns straight back here
    points[wrap(3 * k - 1)] = anchor - direction * (toPrevious.Magnitude() * autoControlLength);
    points[wrap(3 * k + 1)] = anchor + direction * (toNext.Magnitude() * autoControlLength);
  }
  if (!isClosed) {
    // Each end's control point halfway to its neighbour's, so the end segments bend no more than
    // the curve they join.
    points[1] = (points[0] + points[2]) * 0.5f;
    // Must follow the loop: with 7 points, point 5 averages anchor 6 and the freshly derived point
    // 4.
    points[n - 2] = (points[n - 1] + points[n - 3]) * 0.5f;
  }
}

}  // namespace Engine

ENGINE_REFLECT_RECORD(Engine::BezierPath) {
  type.Field("points", &Engine::BezierPath::points);
  type.Field("isClosed", &Engine::BezierPath::isClosed);
  type.Field("controlMode", &Engine::BezierPath::controlMode);
  type.Field("autoControlLength", &Engine::BezierPath::autoControlLength);
}
