#pragma once
// BezierPath: an authored chain of cubic Bezier segments, as level data holds it. The points are
// anchors and control points in one list, [a0, c0, c1, a1, c2, c3, a2, ...]: segment i runs from
// anchor i through two control points to anchor i + 1. A closed path has two more control points
// after the last anchor, and its last segment returns to a0.

#include <array>
#include <string>
#include <vector>

#include "engine/base/expected.h"
#include "engine/math/vector3.h"

namespace Engine {

/// How the control points of a path are obtained.
enum class BezierControlMode {
  /// Control points are used as authored.
  Free = 0,
  /// Control points are derived from the anchors (a smooth curve through them), so level data
  /// only needs to place anchors; the authored control points are replaced.
  Automatic = 1,
};

struct BezierPath {
  static constexpr bool kReflectedRecord = true;

  /// Anchors and control points in the path's own (local) space, metres. The default is a new
  /// straight path, 10 m along the forward axis.
  std::vector<Vector3> points = {{0, 0, 0}, {0, 0, 10.0f / 3}, {0, 0, 20.0f / 3}, {0, 0, 10}};
  bool isClosed = false;
  BezierControlMode controlMode = BezierControlMode::Free;
  /// Automatic mode: distance of a control point from its anchor, as a share of the distance to
  /// the neighbouring anchor on that side.
  float autoControlLength = 0.3f;

  /// Whether the point count fits the layout: 3n + 1 points (n >= 1) for an open path, 3n (n >= 2)
  /// for a closed one. The error names what was expected and what was found.
  Status Validate() const;

  /// Requires a valid layout (Validate); anything else is a programming error.
  int NumSegments() const;
  int NumAnchors() const;
  int NumPoints() const { return static_cast<int>(points.size()); }
  /// The four control points of segment `index` (0 <= index < NumSegments()).
  std::array<Vector3, 4> GetPointsInSegment(int index) const;

  /// In Automatic mode, replaces every control point by the one derived from the anchors; in Free
  /// mode does nothing. Requires a valid layout.
  void ApplyControlMode();
};

}  // namespace Engine
