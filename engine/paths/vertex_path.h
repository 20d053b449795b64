#pragma once
// VertexPath: a Bezier path baked into vertices evenly spaced by arc length, with each vertex's
// path time, tangent and normal. Queries between vertices interpolate linearly. A path time runs
// from 0 at the first vertex to 1 at the last, in proportion to the distance along the vertices;
// a closed loop repeats its first vertex as its last.
//
// Closest-point queries go through a ClosestSegmentIndex over the vertices. Building it is most of
// a bake (tens of milliseconds for a course of a few hundred metres), so it is built by a job of
// the worker pool once the vertices are known; until it is ready the queries scan every segment,
// which gives the same answers, so a scene that loads behind a transition never waits for it.

#include <memory>
#include <span>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/paths/closest_segment_index.h"
#include "engine/paths/end_of_path_instruction.h"

namespace Engine {

struct BezierPath;

class VertexPath {
 public:
  /// An empty path; only assignment and the vertex arrays may be used on it.
  VertexPath() = default;
  /// Bakes `path` (valid, see BezierPath::Validate) as it stands: its points are taken as world
  /// positions. Neighbouring vertices are L / ceil(L / vertexSpacing) apart along the curve, L its
  /// length (metres), to within 0.1 % of `vertexSpacing` (> 0). A path of zero length bakes to two
  /// vertices at its start, facing the forward axis.
  VertexPath(const BezierPath& path, float vertexSpacing);

  /// Distance along the vertices from the first to the last (metres).
  float Length() const { return length_; }
  bool IsClosedLoop() const { return isClosedLoop_; }
  int NumPoints() const { return static_cast<int>(Positions().size()); }

  std::span<const Vector3> Positions() const { return positions_; }
  /// Unit tangents, the direction of travel at each vertex.
  std::span<const Vector3> Tangents() const { return tangents_; }
  /// Unit normals, perpendicular to the tangents. Where the path lies flat the normal is
  /// Cross(tangent, up) (the left of the direction of travel); elsewhere it is carried along the
  /// path without twisting (rotation minimising), and a closed loop spreads the twist it gathers
  /// over its length so that the normal meets itself at the seam.
  std::span<const Vector3> Normals() const { return normals_; }
  /// Path time of each vertex: 0 first, 1 last, increasing.
  std::span<const float> Times() const { return times_; }

  /// The point at path time t.
  Vector3 GetPointAtTime(float t, EndOfPathInstruction instruction = EndOfPathInstruction::Loop) const;
  /// The unit tangent at path time t; it keeps the path's direction when Reverse bounces back.
  Vector3 GetDirection(float t, EndOfPathInstruction instruction = EndOfPathInstruction::Loop) const;
  Vector3 GetNormal(float t, EndOfPathInstruction instruction = EndOfPathInstruction::Loop) const;
  /// LookRotation(direction, normal): +z along the path and +y on the normal, so on a flat path +x
  /// points up and a further -90 degree roll about z stands an object upright, facing along the path.
  Quaternion GetRotation(float t, EndOfPathInstruction instruction = EndOfPathInstruction::Loop) const;

  /// The same queries at a distance along the path (metres) instead of a time.
  Vector3 GetPointAtDistance(float distance, EndOfPathInstruction instruction = EndOfPathInstruction::Loop) const;
  Vector3 GetDirectionAtDistance(float distance, EndOfPathInstruction instruction = EndOfPathInstruction::Loop) const;
  Vector3 GetNormalAtDistance(float distance, EndOfPathInstruction instruction = EndOfPathInstruction::Loop) const;
  Quaternion GetRotationAtDistance(float distance, EndOfPathInstruction instruction = EndOfPathInstruction::Loop) const;

  /// The path time of the path point nearest to `point` (world).
  float GetClosestTimeOnPath(Vector3 point) const;
  /// As above; any hint gives the same answer. Near the course the candidate grid answers
  /// without the hint; farther out the search starts from `hintTime` (a recent answer for a point
  /// that has moved a little) and is faster when the answer lies near it. Hints outside 0..1 wrap
  /// on closed loops and clamp on open paths.
  float GetClosestTimeOnPath(Vector3 point, float hintTime) const;
  Vector3 GetClosestPointOnPath(Vector3 point) const;
  Vector3 GetClosestPointOnPath(Vector3 point, float hintTime) const;
  /// GetClosestTimeOnPath times the length (metres).
  float GetClosestDistanceAlongPath(Vector3 point) const;
  /// Whether the closest-point index is built (the queries give the same answers either way; a
  /// benchmark of the index waits for it).
  bool IsIndexed() const;

 private:
  using Nearest = ClosestSegmentIndex::Nearest;
  int NumSegments() const { return NumPoints() - 1; }
  /// The segment holding time t (0..1) and the fraction along it.
  int SegmentAtTime(float t, float& fraction) const;
  float TimeOf(const Nearest& nearest) const;
  Vector3 PointOf(const Nearest& nearest) const;
  /// The nearest segment, the search starting from the segment at `hintTime`.
  Nearest Closest(Vector3 point, float hintTime) const;
  Nearest Closest(Vector3 point) const;
  /// The index once its worker has built it; null before.
  const ClosestSegmentIndex* Index() const;
  void BakeNormals(std::span<const Vector3> positions);

  std::vector<Vector3> tangents_, normals_;
  std::vector<float> times_;
  float length_ = 0;
  bool isClosedLoop_ = false;
  std::vector<Vector3> positions_;
  /// Shared by copies of the path; the last copy to go cancels the build or waits for it.
  struct IndexBuild;
  std::shared_ptr<IndexBuild> index_;
};

}  // namespace Engine
