// ClosestSegmentIndex: the nearest segment of a polyline (a baked path's vertices) to any point,
// found without scanning every segment. Consecutive segments are grouped in runs, each
// bounded by a box and by a capsule round its chord; a balanced tree of those bounds answers any
// query. Near the course (within kCellMargin beside it and kCellHeightMargin above or below) a
// ground-plane grid made at bake time lists, per cell, the only runs that can hold the nearest
// point of any point in the cell, nearest first, so a query there tests a handful of runs and
// skips those that cannot beat its answer. Elsewhere a query starts from a nearby segment
// (the hint segment, or for a cold query the seed of its cell in a coarser ground-plane grid), walks
// downhill along the path, and searches a window of runs about kWindowReach metres to each side. Each run knows how far
// the rest of the path stays from it (its clearance, found at bake time), which proves the window's answer for points
// near the course; where it cannot (far points, or a course that comes back near itself, like the two legs of a
// hairpin) the tree searches the rest of the path. Every answer is the one a scan over every segment gives: the nearest
// segment by squared distance, the first one on ties; bounds are widened for float rounding so that none is pruned
// wrongly.

#include <algorithm>
#include <cassert>
#include <span>
#include <vector>

#include "engine/math/vector3.h"

namespace Engine {

class ClosestSegmentIndex {
 public:
  /// The nearest point of one segment: its index, the fraction along it, the squared distance.
  struct Nearest {
    int segment = -1;
    float fraction = 0;
    float distanceSquared = 0;
  };

  /// The nearest segment to `point` by a scan of every segment of `positions`: what an index over
  /// them answers, found without one.
  static Nearest Scan(std::span<const Vector3> positions, Vector3 point);

  /// An empty index; only assignment may be used on it.
  ClosestSegmentIndex() = default;
  /// Indexes the segments between consecutive `positions` (at least two); `length` is the sum of
  /// their lengths. On a closed loop the last position repeats the first.
  ClosestSegmentIndex(std::vector<Vector3> positions, float length, bool isClosedLoop);

  std::span<const Vector3> Positions() const { return positions_; }
  /// The segment nearest to `point` (world), as a scan over every segment would choose it: the
  /// nearest by squared distance, the lowest index on ties.
  Nearest Closest(Vector3 point) const;
  /// The same answer; away from the course the search starts from `hintSegment`, and is faster
  /// when the answer lies near it.
  Nearest Closest(Vector3 point, int hintSegment) const;

 private:
  /// Bounds of the vertices of segments [first, first + count): a box, and a capsule round the
  /// chord from the first vertex to the last, which is far tighter where a run is nearly straight.
  /// A leaf holds one run; otherwise the children are the next node and node `right`.
  struct Capsule {
    Vector3 start, chord;
    float inverseChordSquared = 0;  // 0 for a chord of no length
    float radius = 0;
  };
  struct Node {
    Vector3 min, max;
    Capsule capsule;
    int first = 0, count = 0, right = 0;
    bool leaf = false;
  };
  /// Consecutive segments are grouped in runs of this many: the tree's leaves, and the unit of the
  /// window searched round a local minimum. The window screens blocks of kBlockRuns runs first.
  static constexpr int kRunSegments = 8;
  static constexpr int kBlockRuns = 8;
  /// The window reaches about this far along the path on each side (metres), so that points up to
  /// about half as far from a plain stretch of course are answered without the tree.
  static constexpr float kWindowReach = 32;
  /// The candidate grid reaches this far beside the path's box and above and below it (metres);
  /// it has about kCellsPerRun cells per run, which keeps each cell's list to a few runs.
  static constexpr float kCellMargin = 16;
  static constexpr float kCellHeightMargin = 4;
  static constexpr float kCellsPerRun = 32;
  /// Consecutive runs [first, first + count) that may hold the nearest point for a point in a
  /// cell, `nearest` the one nearest the cell, and a lower bound on the squared distance from any
  /// point of the cell to any of them.
  struct Candidate {
    int first = 0, count = 0, nearest = 0;
    float distanceSquared = 0;
  };

  int NumSegments() const { return static_cast<int>(positions_.size()) - 1; }
  int NumRuns() const { return static_cast<int>(runLeaves_.size()); }
  Nearest NearestOnSegment(Vector3 point, int segment) const;
  /// Keeps in `best` the scan's choice between it and segments [first, end); whether it changed.
  bool SearchSegments(Vector3 point, int first, int end, Nearest& best) const;
  /// Tree search; `best` holds a known candidate (or segment -1). With `windowCentre` a run, the
  /// runs of the window round it are left out (searched already, or excluded).
  void SearchTree(Vector3 point, Nearest& best, int windowCentre = -1) const;
  /// From a candidate segment, walks towards a local minimum, searches the window of runs round
  /// it, and keeps that answer if the clearance of its run proves it; otherwise searches the rest
  /// of the tree.
  Nearest SearchFrom(Vector3 point, int startSegment) const;
  void BuildSeeds();
  void BuildCells();
  /// The candidate grid cell holding `point`, or -1 outside the grid.
  int CellOf(Vector3 point) const;
  /// The scan's answer from the candidate runs of `cell`.
  Nearest SearchCell(Vector3 point, int cell) const;
  /// Whether runs firstRun..lastRun (not wrapping) all lie in the window round run `centre`,
  /// which wraps round the seam of a loop.
  bool InWindow(int centre, int firstRun, int lastRun) const;

  /// The capsule round segments [first, first + count).
  Capsule MakeCapsule(int first, int count) const;
  int BuildTree(int firstRun, int runCount);
  void ComputeClearances();

  std::vector<Vector3> positions_;
  bool isClosedLoop_ = false;
  /// Widening of search bounds for float rounding at the path's coordinates (metres).
  float slack_ = 0;
  std::vector<Node> tree_;
  std::vector<int> runLeaves_;  // the leaf node of each run
  std::vector<Capsule> blocks_;
  int windowRuns_ = 1;  // runs searched on each side of a local minimum's run
  /// Per run: a lower bound on the distance from any of its points to any segment outside the
  /// window round it (metres).
  std::vector<float> clearances_;
  /// Starting segments of cold queries: a grid over the ground plane (x, z) holding, per cell, the
  /// segment nearest to the cell's centre. Points outside the grid take the nearest cell.
  std::vector<int> seeds_;
  float seedOriginX_ = 0, seedOriginZ_ = 0, seedCell_ = 1;
  int seedColumns_ = 0, seedRows_ = 0;
  /// The candidate grid over the ground plane (x, z), each cell spanning the grid's whole height:
  /// cell c's candidate ranges are cellCandidates_[cellStarts_[c] .. cellStarts_[c + 1]), by
  /// increasing distance bound. Ranges, not single runs, keep the grid small enough to stay in
  /// cache where runs are short.
  std::vector<int> cellStarts_;
  std::vector<Capsule> runCapsules_;  // the leaves' capsules, in run order
  std::vector<Candidate> cellCandidates_;
  Vector3 cellMin_, cellMax_;
  float cellSize_ = 1, inverseCellSize_ = 1;
  int cellColumns_ = 0, cellRows_ = 0;
};

// The entry points and the grid lookup are inline: a query near the course is one cell lookup and
// one search, and a call more per query shows in the figures of the path benchmark.

inline int ClosestSegmentIndex::CellOf(Vector3 point) const {
  if (!(point.x >= cellMin_.x && point.x <= cellMax_.x && point.y >= cellMin_.y && point.y <= cellMax_.y &&
        point.z >= cellMin_.z && point.z <= cellMax_.z))
    return -1;
  const int column = std::min(static_cast<int>((point.x - cellMin_.x) * inverseCellSize_), cellColumns_ - 1);
  const int row = std::min(static_cast<int>((point.z - cellMin_.z) * inverseCellSize_), cellRows_ - 1);
  return row * cellColumns_ + column;
}

inline ClosestSegmentIndex::Nearest ClosestSegmentIndex::Closest(Vector3 point) const {
  assert(NumSegments() >= 1);
  if (const int cell = CellOf(point); cell >= 0) return SearchCell(point, cell);
  if (seeds_.empty()) {
    Nearest best;
    SearchTree(point, best);
    return best;
  }
  const int column = std::clamp(static_cast<int>((point.x - seedOriginX_) / seedCell_), 0, seedColumns_ - 1);
  const int row = std::clamp(static_cast<int>((point.z - seedOriginZ_) / seedCell_), 0, seedRows_ - 1);
  return SearchFrom(point, seeds_[static_cast<size_t>(row) * seedColumns_ + column]);
}

inline ClosestSegmentIndex::Nearest ClosestSegmentIndex::Closest(Vector3 point, int hintSegment) const {
  assert(NumSegments() >= 1);
  if (const int cell = CellOf(point); cell >= 0) return SearchCell(point, cell);
  return SearchFrom(point, std::clamp(hintSegment, 0, NumSegments() - 1));
}

}  // namespace Engine
