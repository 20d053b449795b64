/*
 * Bakes Bezier segments into evenly spaced vertices and answers queries by interpolating between
 * them. The constructor measures arc length over dense samples, places the vertices by it, then
 * derives tangents, times and normals; the normals come last because they read the other two. A
 * pool job then builds the closest-segment index from its own copy of the positions. Time and
 * distance queries go through SegmentAtTime, while closest-point queries use the index once it is
 * published and scan the positions until then.
 */
#include "engine/paths/vertex_path.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>

#include "engine/base/job_pool.h"
#include "engine/paths/bezier_path.h"
#include "engine/paths/cubic_bezier.h"

namespace Engine {

// Lives on the heap behind a shared pointer, so copying or moving a VertexPath leaves the address
// the running job writes to unchanged. Readers must see ready set before they touch index.
struct VertexPath::IndexBuild {
  ClosestSegmentIndex index;
  std::atomic<bool> ready{false};
  Job job;  // last: it goes first, so that the job never writes into a freed index
};

namespace {

/// Curve samples per vertex gap when measuring arc length: chords this short differ from the arc
/// by far less than float precision of the spacing.
constexpr float kSamplesPerGap = 8;

// A Bezier curve is never longer than its control polygon, so sample counts taken from this length
// err towards too many.
float ControlPolygonLength(const std::array<Vector3, 4>& p) {
  return Vector3::Distance(p[0], p[1]) + Vector3::Distance(p[1], p[2]) + Vector3::Distance(p[2], p[3]);
}

}  // namespace

VertexPath::VertexPath(const BezierPath& path, float vertexSpacing) : isClosedLoop_(path.isClosed) {
  assert(path.Validate().has_value() && vertexSpacing > 0);
  const int segments = path.NumSegments();

  // Arc length table: cumulative chord length over dense samples of every segment. The samples
  // only place the vertices; the vertices themselves are evaluated on the curve.
  struct Sample {
    int segment;
    float t;
    double distance;
  };
  std::vector<std::array<Vector3, 4>> controls(segments);
  std::vector<int> counts(segments);
  // Starts at one for the closing sample at t = 1 of the last segment.
  size_t total = 1;
  for (int s = 0; s < segments; ++s) {
    controls[s] = path.GetPointsInSegment(s);
    // A 2 m polygon at 0.5 m spacing gets 2 / 0.5 * 8 = 16 samples. The minimum of 4 keeps very
    // short segments represented and the division by count below valid.
    counts[s] =
        std::max(4, static_cast<int>(std::ceil(ControlPolygonLength(controls[s]) / vertexSpacing * kSamplesPerGap)));
    total += static_cast<size_t>(counts[s]);
  }
  std::vector<Sample> samples;
  samples.reserve(total);
  double distance = 0;
  Vector3 previous = path.points.front();
  for (int s = 0; s < segments; ++s) {
    const auto& c = controls[s];
    const int count = counts[s];
    // Stops short of t = 1, because a segment's end is the next one's sample at t = 0. Only the
    // last segment needs its end added, after the loops.
    for (int j = 0; j < count; ++j) {
      const float t = static_cast<float>(j) / count;
      const Vector3 q = CubicBezier::EvaluateCurve(c[0], c[1], c[2], c[3], t);
      distance += Vector3::Distance(previous, q);
      samples.push_back({s, t, distance});
      previous = q;
    }
  }
  distance += Vector3::Distance(previous, controls.back()[3]);
  samples.push_back({segments - 1, 1, distance});

  const double curveLength = distance;
  // Rounding up keeps the gaps within the spacing: 1 m at 0.3 m gives 4 gaps of 0.25 m. A length
  // near zero still gets one gap, hence two vertices.
  const int gaps = curveLength > 1e-6 ? std::max(1, static_cast<int>(std::ceil(curveLength / vertexSpacing))) : 1;
  std::vector<Vector3> positions(gaps + 1);
  tangents_.resize(gaps + 1);
  std::vector<bool> degenerate(gaps + 1, false);
  // Carried across vertices rather than reset: the targets only grow, so one forward pass over the
  // samples serves them all. It stops early enough that sample k + 1 exists.
  size_t k = 0;
  for (int v = 0; v <= gaps; ++v) {
    const double target = curveLength * v / gaps;
    while (k + 2 < samples.size() && samples[k + 1].distance < target) ++k;
    const Sample& a = samples[k];
    const Sample& b = samples[k + 1];
    // If b opens the next segment its t is 0, so the stretch from a runs to the end of a's own
    // segment. From t = 0.75 a share of 0.5 then gives 0.875.
    const float tEnd = b.segment == a.segment ? b.t : 1.0f;
    const double span = b.distance - a.distance;
    const float share = span > 0 ? static_cast<float>(std::clamp((target - a.distance) / span, 0.0, 1.0)) : 0;
    float t = a.t + (tEnd - a.t) * share;
    int s = a.segment;
    if (v == gaps) s = segments - 1, t = 1;  // end exactly on the last anchor
    const auto& c = controls[s];
    positions[v] = CubicBezier::EvaluateCurve(c[0], c[1], c[2], c[3], t);
    const Vector3 derivative = CubicBezier::EvaluateCurveDerivative(c[0], c[1], c[2], c[3], t);
    degenerate[v] = derivative.SqrMagnitude() < 1e-12f;
    tangents_[v] = derivative.Normalized();
  }
  // The two ends are evaluated on different segments; copying one over the other leaves no
  // rounding gap at the seam.
  if (isClosedLoop_) positions.back() = positions.front();

  // Where a control point sits on its anchor the derivative vanishes; the neighbours give the way.
  for (int v = 0; v <= gaps; ++v) {
    if (!degenerate[v]) continue;
    // At the first and last vertex the missing neighbour is replaced by the vertex itself, which
    // gives a one-sided difference.
    const Vector3 ahead = positions[std::min(v + 1, gaps)], behind = positions[std::max(v - 1, 0)];
    tangents_[v] = (ahead - behind).Normalized();
    // Neighbours that coincide give no direction either; a fixed one keeps the tangent from being
    // zero.
    if (tangents_[v] == Vector3::Zero()) tangents_[v] = Vector3::Forward();
  }

  // Times follow the vertices, so that time and distance along what the queries interpolate agree.
  std::vector<double> along(gaps + 1, 0.0);
  // Summed in double so that rounding does not build up over many small chords. On a bend the
  // total is slightly less than curveLength.
  for (int v = 1; v <= gaps; ++v) along[v] = along[v - 1] + Vector3::Distance(positions[v - 1], positions[v]);
  length_ = static_cast<float>(along.back());
  times_.resize(gaps + 1);
  for (int v = 0; v <= gaps; ++v) times_[v] = along.back() > 0 ? static_cast<float>(along[v] / along.back()) : 0;
  // Makes the end exact, and gives a path of zero length the times 0 and 1 instead of 0 and 0.
  times_.back() = 1;

  BakeNormals(positions);

  positions_ = positions;
  index_ = std::make_shared<IndexBuild>();
  // The job gets a raw pointer so that it does not count as an owner of the build; only copies of
  // the path do.
  index_->job = JobPool::Shared().Run(
      [build = index_.get(), positions = std::move(positions), length = length_, closed = isClosedLoop_]() mutable {
        build->index = ClosestSegmentIndex(std::move(positions), length, closed);
        // Pairs with the acquire load in Index(): a thread that reads true also sees the finished
        // index.
        build->ready.store(true, std::memory_order_release);
      });
}

const ClosestSegmentIndex* VertexPath::Index() const {
  return index_ && index_->ready.load(std::memory_order_acquire) ? &index_->index : nullptr;
}

bool VertexPath::IsIndexed() const { return Index() != nullptr; }

void VertexPath::BakeNormals(std::span<const Vector3> positions) {
  const int n = static_cast<int>(positions.size());
  normals_.resize(n);
  Vector3 normal = Vector3::Cross(tangents_[0], Vector3::Up());
  if (normal.SqrMagnitude() < 1e-12f) normal = Vector3::Cross(tangents_[0], Vector3::Forward());  // starts vertical
  normals_[0] = normal.Normalized();
  // Double reflection (Wang, Juettler, Zheng, Liu 2008): reflect the frame across the plane
  // between two vertices, then across the plane that takes the reflected tangent to the next one.
  for (int i = 0; i + 1 < n; ++i) {
    const Vector3 v1 = positions[i + 1] - positions[i];
    const float c1 = Vector3::Dot(v1, v1);
    Vector3 r = normals_[i];
    // Coincident vertices have no plane between them and would divide by zero, so the normal is
    // carried over as it is.
    if (c1 > 0) {
      const Vector3 rL = r - v1 * (2 / c1 * Vector3::Dot(v1, r));
      const Vector3 tL = tangents_[i] - v1 * (2 / c1 * Vector3::Dot(v1, tangents_[i]));
      // On a straight along z, the first reflection turns tangent (0, 0, 1) into (0, 0, -1), so v2
      // is (0, 0, 2) and the second turns it back. A normal perpendicular to z passes through both
      // unchanged.
      const Vector3 v2 = tangents_[i + 1] - tL;
      const float c2 = Vector3::Dot(v2, v2);
      r = c2 > 0 ? rL - v2 * (2 / c2 * Vector3::Dot(v2, rL)) : rL;
    }
    // Re-orthogonalise so that float drift over thousands of vertices stays perpendicular.
    const Vector3 t = tangents_[i + 1];
    Vector3 next = (r - t * Vector3::Dot(r, t)).Normalized();
    if (next == Vector3::Zero()) next = normals_[i];
    normals_[i + 1] = next;
  }
  if (!isClosedLoop_) return;
  // The carried normal comes back round a loop turned by the loop's twist; undo it gradually.
  const Vector3 endTangent = tangents_.back();
  // The first normal is projected onto the plane across the end tangent, so that the angle between
  // it and the last normal is a pure turn about that tangent.
  const Vector3 target = (normals_.front() - endTangent * Vector3::Dot(normals_.front(), endTangent)).Normalized();
  const float twist = Vector3::SignedAngle(normals_.back(), target, endTangent);
  if (target == Vector3::Zero() || std::fabs(twist) < 1e-4f) return;
  // Each vertex takes the share of the twist given by its path time: of a twist of 40, the vertex
  // at time 0.25 turns by 10 and the last by all 40. Vertex 0 has time 0 and needs no turn.
  for (int i = 1; i < n; ++i)
    normals_[i] = (Quaternion::AngleAxis(twist * times_[i], tangents_[i]) * normals_[i]).Normalized();
}

int VertexPath::SegmentAtTime(float t, float& fraction) const {
  const int last = NumSegments() - 1;
  // Near-even spacing makes this a close first guess, which the two walks then correct: with 10
  // segments, t = 0.37 starts at segment 3. The clamp puts t = 1 in the last segment, with
  // fraction 1.
  int i = std::clamp(static_cast<int>(t * static_cast<float>(last + 1)), 0, last);
  while (i > 0 && times_[i] > t) --i;
  while (i < last && times_[i + 1] < t) ++i;
  const float span = times_[i + 1] - times_[i];
  fraction = span > 0 ? std::clamp((t - times_[i]) / span, 0.0f, 1.0f) : 0.0f;
  return i;
}

float VertexPath::TimeOf(const Nearest& n) const {
  return times_[n.segment] + (times_[n.segment + 1] - times_[n.segment]) * n.fraction;
}

Vector3 VertexPath::PointOf(const Nearest& n) const {
  return Positions()[n.segment] + (Positions()[n.segment + 1] - Positions()[n.segment]) * n.fraction;
}

Vector3 VertexPath::GetPointAtTime(float t, EndOfPathInstruction instruction) const {
  float f;
  const int i = SegmentAtTime(ApplyEndOfPathInstruction(t, instruction), f);
  return Vector3::LerpUnclamped(Positions()[i], Positions()[i + 1], f);
}

Vector3 VertexPath::GetDirection(float t, EndOfPathInstruction instruction) const {
  float f;
  const int i = SegmentAtTime(ApplyEndOfPathInstruction(t, instruction), f);
  // A blend of two unit vectors is shorter than one unit when they differ, so it is normalised
  // again.
  return Vector3::LerpUnclamped(tangents_[i], tangents_[i + 1], f).Normalized();
}

Vector3 VertexPath::GetNormal(float t, EndOfPathInstruction instruction) const {
  float f;
  const int i = SegmentAtTime(ApplyEndOfPathInstruction(t, instruction), f);
  return Vector3::LerpUnclamped(normals_[i], normals_[i + 1], f).Normalized();
}

Quaternion VertexPath::GetRotation(float t, EndOfPathInstruction instruction) const {
  return Quaternion::LookRotation(GetDirection(t, instruction), GetNormal(t, instruction));
}

namespace {
// Not clamped: 12 m on a 10 m path gives 1.2, which the end-of-path instruction then interprets. A
// path of zero length reads as its start.
float TimeAtDistance(float distance, float length) { return length > 0 ? distance / length : 0; }
}  // namespace

Vector3 VertexPath::GetPointAtDistance(float distance, EndOfPathInstruction instruction) const {
  return GetPointAtTime(TimeAtDistance(distance, length_), instruction);
}
Vector3 VertexPath::GetDirectionAtDistance(float distance, EndOfPathInstruction instruction) const {
  return GetDirection(TimeAtDistance(distance, length_), instruction);
}
Vector3 VertexPath::GetNormalAtDistance(float distance, EndOfPathInstruction instruction) const {
  return GetNormal(TimeAtDistance(distance, length_), instruction);
}
Quaternion VertexPath::GetRotationAtDistance(float distance, EndOfPathInstruction instruction) const {
  return GetRotation(TimeAtDistance(distance, length_), instruction);
}

VertexPath::Nearest VertexPath::Closest(Vector3 point, float hintTime) const {
  float fraction;
  const float hint = isClosedLoop_ ? ApplyEndOfPathInstruction(hintTime, EndOfPathInstruction::Loop)
                                   : std::clamp(hintTime, 0.0f, 1.0f);
  const ClosestSegmentIndex* index = Index();
  // Only the segment number of the hint matters, so the fraction is discarded. Before the index is
  // ready the scan ignores the hint.
  return index ? index->Closest(point, SegmentAtTime(hint, fraction)) : ClosestSegmentIndex::Scan(positions_, point);
}

VertexPath::Nearest VertexPath::Closest(Vector3 point) const {
  const ClosestSegmentIndex* index = Index();
  return index ? index->Closest(point) : ClosestSegmentIndex::Scan(positions_, point);
}

float VertexPath::GetClosestTimeOnPath(Vector3 point) const { return TimeOf(Closest(point)); }
float VertexPath::GetClosestTimeOnPath(Vector3 point, float hintTime) const { return TimeOf(Closest(point, hintTime)); }
Vector3 VertexPath::GetClosestPointOnPath(Vector3 point) const { return PointOf(Closest(point)); }
Vector3 VertexPath::GetClosestPointOnPath(Vector3 point, float hintTime) const {
  return PointOf(Closest(point, hintTime));
}
// Times are proportional to distance along the vertices, so time 0.25 on an 80 m path is 20 m.
float VertexPath::GetClosestDistanceAlongPath(Vector3 point) const { return TimeOf(Closest(point)) * length_; }

}  // namespace Engine
