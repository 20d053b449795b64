#pragma once
// Courses shared by the path tests, and a scan over every segment to check the searches against.

#include <cmath>
#include <vector>

#include "engine/paths/bezier_path.h"
#include "engine/paths/vertex_path.h"

namespace Engine::Testing {

/// A straight open path from `from` to `to`.
inline BezierPath StraightPath(Vector3 from, Vector3 to) {
  BezierPath path;
  path.points = {from, Vector3::LerpUnclamped(from, to, 1.0f / 3), Vector3::LerpUnclamped(from, to, 2.0f / 3), to};
  return path;
}

/// A smooth path through `anchors` (control points derived from them).
inline BezierPath ThroughAnchors(const std::vector<Vector3>& anchors, bool closed) {
  BezierPath path;
  path.isClosed = closed;
  path.controlMode = BezierControlMode::Automatic;
  path.points.clear();
  for (size_t i = 0; i < anchors.size(); ++i) {
    path.points.push_back(anchors[i]);
    if (i + 1 < anchors.size() || closed) path.points.insert(path.points.end(), 2, anchors[i]);
  }
  path.ApplyControlMode();
  return path;
}

/// A closed circle of `radius` about the origin in the ground plane, four quarter-circle cubics.
inline BezierPath CirclePath(float radius) {
  const float k = 0.5522847498f * radius;  // the usual cubic approximation of a quarter circle
  BezierPath path;
  path.isClosed = true;
  path.points = {{radius, 0, 0},   {radius, 0, k},  {k, 0, radius},  {0, 0, radius},
                 {-k, 0, radius},  {-radius, 0, k}, {-radius, 0, 0}, {-radius, 0, -k},
                 {-k, 0, -radius}, {0, 0, -radius}, {k, 0, -radius}, {radius, 0, -k}};
  return path;
}

/// A flat S-shaped course, 120 m along z, swinging 15 m to each side.
inline BezierPath SCourse() {
  return ThroughAnchors({{0, 0, 0}, {15, 0, 20}, {0, 0, 40}, {-15, 0, 60}, {0, 0, 80}, {15, 0, 100}, {0, 0, 120}},
                        false);
}

/// Runs 50 m up z at x = 0, turns in a half circle, and comes back at x = 1: the legs are 1 m
/// apart.
inline BezierPath Hairpin() {
  BezierPath path;
  const float bulge = 4.0f / 3 * 0.5f;  // a half circle of radius 0.5 as one cubic
  path.points = {{0, 0, 0},          {0, 0, 50.0f / 3}, {0, 0, 100.0f / 3}, {0, 0, 50},        {0, 0, 50 + bulge},
                 {1, 0, 50 + bulge}, {1, 0, 50},        {1, 0, 100.0f / 3}, {1, 0, 50.0f / 3}, {1, 0, 0}};
  return path;
}

struct ScanResult {
  float time;
  float distance;
};

/// The nearest point of every segment, compared one by one by squared distance (the first on ties).
inline ScanResult ScanClosest(const VertexPath& path, Vector3 p) {
  const auto positions = path.Positions();
  const auto times = path.Times();
  ScanResult best{0, INFINITY};
  float bestSquared = INFINITY;
  for (size_t i = 0; i + 1 < positions.size(); ++i) {
    const Vector3 a = positions[i], ab = positions[i + 1] - a, ap = p - a;
    const float lengthSquared = ab.x * ab.x + ab.y * ab.y + ab.z * ab.z;
    float f = lengthSquared > 0 ? (ap.x * ab.x + ap.y * ab.y + ap.z * ab.z) / lengthSquared : 0;
    f = std::fmin(1.0f, std::fmax(0.0f, f));
    const Vector3 d = ap - ab * f;
    const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
    if (squared < bestSquared) {
      bestSquared = squared;
      best = {times[i] + (times[i + 1] - times[i]) * f, std::sqrt(squared)};
    }
  }
  return best;
}

}  // namespace Engine::Testing
