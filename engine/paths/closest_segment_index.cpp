#include "engine/paths/closest_segment_index.h"

#include <algorithm>
#include <cassert>
#include <cfloat>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

// The closest-point searches run these per segment and per box; Vector3's own operations are out
// of line in another library, so the hot loops use these.
inline float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

inline float BoxDistanceSquared(Vector3 p, Vector3 min, Vector3 max) {
  const float dx = std::max(std::max(min.x - p.x, p.x - max.x), 0.0f);
  const float dy = std::max(std::max(min.y - p.y, p.y - max.y), 0.0f);
  const float dz = std::max(std::max(min.z - p.z, p.z - max.z), 0.0f);
  return dx * dx + dy * dy + dz * dz;
}

/// v clamped to 0..1 as std::clamp does (the same value for every input, NaN and -0 included),
/// but compiled to min and max instructions instead of two branches that the searches mispredict.
inline float ClampUnit(float v) { return std::min(std::max(v, 0.0f), 1.0f); }

/// The point of segment `segment` of `positions` nearest to `point`.
inline ClosestSegmentIndex::Nearest NearestOn(std::span<const Vector3> positions, Vector3 point, int segment) {
  const Vector3 a = positions[segment];
  const Vector3 ab = positions[segment + 1] - a;
  const Vector3 ap = point - a;
  const float lengthSquared = Dot(ab, ab);
  const float f = lengthSquared > 0 ? ClampUnit(Dot(ap, ab) / lengthSquared) : 0.0f;
  const Vector3 d = ap - ab * f;
  return {segment, f, Dot(d, d)};
}

/// Squared distance between two boxes (0 where they overlap).
inline float BoxBoxDistanceSquared(Vector3 minA, Vector3 maxA, Vector3 minB, Vector3 maxB) {
  const float dx = std::max(std::max(minA.x - maxB.x, minB.x - maxA.x), 0.0f);
  const float dy = std::max(std::max(minA.y - maxB.y, minB.y - maxA.y), 0.0f);
  const float dz = std::max(std::max(minA.z - maxB.z, minB.z - maxA.z), 0.0f);
  return dx * dx + dy * dy + dz * dz;
}

/// Squared distance from p to the segment from a along ab; inverseSquared is 1 / |ab|^2 or 0.
inline float SegmentDistanceSquared(Vector3 p, Vector3 a, Vector3 ab, float inverseSquared) {
  const Vector3 ap = p - a;
  const Vector3 d = ap - ab * ClampUnit(Dot(ap, ab) * inverseSquared);
  return Dot(d, d);
}

}  // namespace

ClosestSegmentIndex::ClosestSegmentIndex(std::vector<Vector3> positions, float length, bool isClosedLoop)
    : positions_(std::move(positions)), isClosedLoop_(isClosedLoop) {
  assert(positions_.size() >= 2);
  float extent = 0;
  for (const Vector3& p : positions_) extent = std::max({extent, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
  // Distances computed in float at these coordinates may be off by a few units in the last place;
  // pruning by a bound widened by this much never drops the segment a full scan would pick.
  slack_ = 16 * FLT_EPSILON * extent + 1e-6f;
  const int runs = (NumSegments() + kRunSegments - 1) / kRunSegments;
  runLeaves_.resize(runs);
  tree_.reserve(2 * runs);
  BuildTree(0, runs);
  for (int first = 0; first < NumSegments(); first += kBlockRuns * kRunSegments)
    blocks_.push_back(MakeCapsule(first, std::min(kBlockRuns * kRunSegments, NumSegments() - first)));
  const float runLength = length / static_cast<float>(NumSegments()) * kRunSegments;
  // Bounded so that a very fine spacing does not make the window cost more than the tree.
  windowRuns_ = runLength > 0 ? std::clamp(static_cast<int>(std::ceil(kWindowReach / runLength)), 1, 256) : 1;
  ComputeClearances();
  BuildSeeds();
  BuildCells();
}

inline ClosestSegmentIndex::Nearest ClosestSegmentIndex::NearestOnSegment(Vector3 point, int segment) const {
  return NearestOn(positions_, point, segment);
}

inline bool ClosestSegmentIndex::SearchSegments(Vector3 point, int first, int end, Nearest& best) const {
  // The best so far is kept in locals and stored once: storing the struct on every improvement
  // makes the next load of it wait on the store.
  int bestSegment = best.segment;
  float bestFraction = best.fraction, bestSquared = best.distanceSquared;
  for (int s = first; s < end; ++s) {
    const Nearest n = NearestOnSegment(point, s);
    // The scan's choice: the nearer, the lower segment index on a tie.
    if (bestSegment < 0 || n.distanceSquared < bestSquared || (n.distanceSquared == bestSquared && s < bestSegment))
      bestSegment = s, bestFraction = n.fraction, bestSquared = n.distanceSquared;
  }
  if (bestSegment == best.segment) return false;
  best = {bestSegment, bestFraction, bestSquared};
  return true;
}

ClosestSegmentIndex::Nearest ClosestSegmentIndex::Scan(std::span<const Vector3> positions, Vector3 point) {
  Nearest best;
  for (int s = 0; s + 1 < static_cast<int>(positions.size()); ++s) {
    const Nearest n = NearestOn(positions, point, s);
    // As the index chooses: the nearer, the lower segment index on a tie.
    if (best.segment < 0 || n.distanceSquared < best.distanceSquared) best = n;
  }
  return best;
}

ClosestSegmentIndex::Capsule ClosestSegmentIndex::MakeCapsule(int first, int count) const {
  const Vector3 start = positions_[first], chord = positions_[first + count] - start;
  const float chordSquared = Dot(chord, chord);
  const float inverse = chordSquared > 0 ? 1 / chordSquared : 0;
  float radius = 0;
  for (int v = first + 1; v < first + count; ++v)
    radius = std::max(radius, SegmentDistanceSquared(positions_[v], start, chord, inverse));
  // Every point of the segments lies within `radius` of the chord: both ends of each do, and a
  // neighbourhood of a segment is convex.
  return {start, chord, inverse, std::sqrt(radius) + slack_};
}

int ClosestSegmentIndex::BuildTree(int firstRun, int runCount) {
  const int index = static_cast<int>(tree_.size());
  tree_.push_back({});
  const int first = firstRun * kRunSegments;
  const int count = std::min((firstRun + runCount) * kRunSegments, NumSegments()) - first;
  Vector3 min = positions_[first], max = positions_[first];
  for (int v = first + 1; v <= first + count; ++v) {
    min = Vector3::Min(min, positions_[v]);
    max = Vector3::Max(max, positions_[v]);
  }
  int right = 0;
  if (runCount > 1) {
    BuildTree(firstRun, runCount / 2);
    right = BuildTree(firstRun + runCount / 2, runCount - runCount / 2);
  } else {
    runLeaves_[firstRun] = index;
  }
  tree_[index] = {min, max, MakeCapsule(first, count), first, count, right, runCount == 1};
  return index;
}

bool ClosestSegmentIndex::InWindow(int centre, int firstRun, int lastRun) const {
  if (!isClosedLoop_) return firstRun >= centre - windowRuns_ && lastRun <= centre + windowRuns_;
  const int runs = NumRuns();
  const int offset = ((firstRun - (centre - windowRuns_)) % runs + runs) % runs;
  return offset + (lastRun - firstRun) <= 2 * windowRuns_;
}

void ClosestSegmentIndex::ComputeClearances() {
  clearances_.assign(NumRuns(), std::numeric_limits<float>::infinity());
  for (int r = 0; r < NumRuns(); ++r) {
    // Every point of the run lies within `reach` of the middle of its chord.
    const Node& leaf = tree_[runLeaves_[r]];
    const Vector3 middle = leaf.capsule.start + leaf.capsule.chord * 0.5f;
    float reach = 0;
    for (int v = leaf.first; v <= leaf.first + leaf.count; ++v)
      reach = std::max(reach, Vector3::Distance(middle, positions_[v]));
    Nearest outside;
    SearchTree(middle, outside, r);
    if (outside.segment >= 0) clearances_[r] = std::sqrt(outside.distanceSquared) - reach - slack_;
  }
}

void ClosestSegmentIndex::SearchTree(Vector3 point, Nearest& best, int windowCentre) const {
  if (tree_.empty()) return;
  float bound = best.segment < 0 ? std::numeric_limits<float>::infinity() : std::sqrt(best.distanceSquared) + slack_;
  float boundSquared = bound * bound;
  struct Entry {
    int node;
    float distanceSquared;
  };
  Entry stack[64];  // depth-first, nearer child on top: a balanced tree of 2^31 segments is 31 deep
  int top = 0;
  stack[top++] = {0, BoxDistanceSquared(point, tree_[0].min, tree_[0].max)};
  while (top > 0) {
    const Entry entry = stack[--top];
    if (entry.distanceSquared > boundSquared) continue;
    const Node& node = tree_[entry.node];
    if (windowCentre >= 0 &&
        InWindow(windowCentre, node.first / kRunSegments, (node.first + node.count - 1) / kRunSegments))
      continue;
    // The capsule round the chord: the run is no nearer than the chord less the radius.
    const float reach = bound + node.capsule.radius;
    if (SegmentDistanceSquared(point, node.capsule.start, node.capsule.chord, node.capsule.inverseChordSquared) >
        reach * reach)
      continue;
    if (node.leaf) {
      if (SearchSegments(point, node.first, node.first + node.count, best)) {
        bound = std::sqrt(best.distanceSquared) + slack_;
        boundSquared = bound * bound;
      }
      continue;
    }
    const int left = entry.node + 1, right = node.right;
    const float dl = BoxDistanceSquared(point, tree_[left].min, tree_[left].max);
    const float dr = BoxDistanceSquared(point, tree_[right].min, tree_[right].max);
    if (dl <= dr) {
      if (dr <= boundSquared) stack[top++] = {right, dr};
      if (dl <= boundSquared) stack[top++] = {left, dl};
    } else {
      if (dl <= boundSquared) stack[top++] = {left, dl};
      if (dr <= boundSquared) stack[top++] = {right, dr};
    }
  }
}

void ClosestSegmentIndex::BuildSeeds() {
  if (NumRuns() <= 2 * windowRuns_ + 1) return;  // small paths are searched whole
  Vector3 min = tree_[0].min, max = tree_[0].max;
  const float margin = kWindowReach;
  min.x -= margin, min.z -= margin, max.x += margin, max.z += margin;
  // About sixteen cells per run: a seed then lies a run or two at most from the answer.
  const float area = (max.x - min.x) * (max.z - min.z);
  seedCell_ = std::max(std::sqrt(area / (16.0f * static_cast<float>(NumRuns()))), 1e-3f);
  seedColumns_ = std::max(1, static_cast<int>(std::ceil((max.x - min.x) / seedCell_)));
  seedRows_ = std::max(1, static_cast<int>(std::ceil((max.z - min.z) / seedCell_)));
  seedOriginX_ = min.x, seedOriginZ_ = min.z;
  const float height = (tree_[0].min.y + tree_[0].max.y) * 0.5f;
  seeds_.resize(static_cast<size_t>(seedColumns_) * seedRows_);
  for (int row = 0; row < seedRows_; ++row)
    for (int column = 0; column < seedColumns_; ++column) {
      const Vector3 centre{seedOriginX_ + (column + 0.5f) * seedCell_, height, seedOriginZ_ + (row + 0.5f) * seedCell_};
      Nearest nearest;
      SearchTree(centre, nearest);
      seeds_[static_cast<size_t>(row) * seedColumns_ + column] = nearest.segment;
    }
}

void ClosestSegmentIndex::BuildCells() {
  cellMin_ = tree_[0].min, cellMax_ = tree_[0].max;
  cellMin_.x -= kCellMargin, cellMin_.y -= kCellHeightMargin, cellMin_.z -= kCellMargin;
  cellMax_.x += kCellMargin, cellMax_.y += kCellHeightMargin, cellMax_.z += kCellMargin;
  const float width = cellMax_.x - cellMin_.x, depth = cellMax_.z - cellMin_.z;
  cellSize_ = std::max(std::sqrt(width * depth / (kCellsPerRun * static_cast<float>(NumRuns()))), 1e-3f);
  inverseCellSize_ = 1 / cellSize_;
  cellColumns_ = std::max(1, static_cast<int>(std::ceil(width / cellSize_)));
  cellRows_ = std::max(1, static_cast<int>(std::ceil(depth / cellSize_)));
  cellStarts_.assign(static_cast<size_t>(cellColumns_) * cellRows_ + 1, 0);
  runCapsules_.resize(NumRuns());
  for (int r = 0; r < NumRuns(); ++r) runCapsules_[r] = tree_[runLeaves_[r]].capsule;
  struct Run {
    int run;
    float distanceSquared;
  };
  std::vector<Run> runs;
  std::vector<Candidate> found;
  for (int row = 0; row < cellRows_; ++row)
    for (int column = 0; column < cellColumns_; ++column) {
      // Widened by the slack, so that a point rounded into the neighbouring cell is still covered.
      Vector3 min{cellMin_.x + column * cellSize_ - slack_, cellMin_.y - slack_, cellMin_.z + row * cellSize_ - slack_};
      Vector3 max{min.x + cellSize_ + 2 * slack_, cellMax_.y + slack_, min.z + cellSize_ + 2 * slack_};
      // No point of the cell is farther than `reach` from the path: the distance to one segment
      // is convex, so over the cell it is greatest at a corner. Segments near the one nearest
      // the centre are tried.
      Nearest nearest;
      SearchTree((min + max) * 0.5f, nearest);
      float reachSquared = std::numeric_limits<float>::infinity();
      const int from = std::max(nearest.segment - kRunSegments, 0);
      const int to = std::min(nearest.segment + kRunSegments, NumSegments() - 1);
      for (int s = from; s <= to; ++s) {
        float farthest = 0;
        for (int corner = 0; corner < 8; ++corner) {
          const Vector3 p{corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y, corner & 4 ? max.z : min.z};
          farthest = std::max(farthest, NearestOnSegment(p, s).distanceSquared);
        }
        reachSquared = std::min(reachSquared, farthest);
      }
      const float reach = std::sqrt(reachSquared) + 2 * slack_;
      // Every run with a segment whose box comes within `reach` of the cell.
      runs.clear();
      int stack[64];
      int top = 0;
      stack[top++] = 0;
      while (top > 0) {
        const Node& node = tree_[stack[--top]];
        if (BoxBoxDistanceSquared(min, max, node.min, node.max) > reach * reach) continue;
        if (!node.leaf) {
          stack[top++] = static_cast<int>(&node - tree_.data()) + 1;
          stack[top++] = node.right;
          continue;
        }
        float closest = std::numeric_limits<float>::infinity();
        for (int s = node.first; s < node.first + node.count; ++s) {
          const Vector3 a = positions_[s], b = positions_[s + 1];
          closest = std::min(closest, BoxBoxDistanceSquared(min, max, Vector3::Min(a, b), Vector3::Max(a, b)));
        }
        if (closest > reach * reach) continue;
        runs.push_back({node.first / kRunSegments, closest});
      }
      // Runs in order, grouped into ranges of consecutive runs.
      std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.run < b.run; });
      found.clear();
      for (size_t i = 0; i < runs.size(); ++i) {
        if (i == 0 || runs[i].run != runs[i - 1].run + 1)
          found.push_back({runs[i].run, 0, runs[i].run, runs[i].distanceSquared});
        Candidate& range = found.back();
        ++range.count;
        if (runs[i].distanceSquared < range.distanceSquared)
          range.nearest = runs[i].run, range.distanceSquared = runs[i].distanceSquared;
      }
      for (Candidate& range : found) {
        const float bound = std::max(std::sqrt(range.distanceSquared) - slack_, 0.0f);
        range.distanceSquared = bound * bound;
      }
      std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        return a.distanceSquared < b.distanceSquared || (a.distanceSquared == b.distanceSquared && a.first < b.first);
      });
      cellCandidates_.insert(cellCandidates_.end(), found.begin(), found.end());
      cellStarts_[static_cast<size_t>(row) * cellColumns_ + column + 1] = static_cast<int>(cellCandidates_.size());
    }
}

ClosestSegmentIndex::Nearest ClosestSegmentIndex::SearchCell(Vector3 point, int cell) const {
  Nearest best;
  float bound = std::numeric_limits<float>::infinity(), boundSquared = bound;
  const int segments = NumSegments();
  const auto search = [&](int run) {
    const Capsule& capsule = runCapsules_[run];
    const float reach = bound + capsule.radius;
    if (SegmentDistanceSquared(point, capsule.start, capsule.chord, capsule.inverseChordSquared) > reach * reach)
      return;
    const int first = run * kRunSegments;
    if (SearchSegments(point, first, std::min(first + kRunSegments, segments), best)) {
      bound = std::sqrt(best.distanceSquared) + slack_;
      boundSquared = bound * bound;
    }
  };
  for (int i = cellStarts_[cell]; i < cellStarts_[cell + 1]; ++i) {
    const Candidate& range = cellCandidates_[i];
    if (range.distanceSquared > boundSquared) break;  // so are all after it
    // Outwards from the run nearest the cell, which most often holds the answer.
    for (int r = range.nearest; r < range.first + range.count; ++r) search(r);
    for (int r = range.nearest - 1; r >= range.first; --r) search(r);
  }
  if (best.segment < 0) SearchTree(point, best);  // not reached: some range holds the answer
  return best;
}

ClosestSegmentIndex::Nearest ClosestSegmentIndex::SearchFrom(Vector3 point, int startSegment) const {
  const int segments = NumSegments(), runs = NumRuns();
  if (runs <= 2 * windowRuns_ + 1) {  // the window would be the whole path
    Nearest best;
    SearchTree(point, best);
    return best;
  }
  const auto wrapRun = [this, runs](int r) { return isClosedLoop_ ? (r + runs) % runs : r; };
  const auto capsuleDistance = [point](const Capsule& c) {
    return SegmentDistanceSquared(point, c.start, c.chord, c.inverseChordSquared);
  };
  const auto chordDistance = [this, &capsuleDistance](int r) { return capsuleDistance(tree_[runLeaves_[r]].capsule); };
  // Run by run along the chords while they come nearer, then segment by segment. Neither walk
  // needs to reach a true minimum: the window search and its proof below do not rely on it, so
  // the walks are cut short where a start far from the answer would make them long.
  int run = startSegment / kRunSegments;
  float runDistance = chordDistance(run);
  for (int walked = 0; walked < 2 * windowRuns_; ++walked) {
    int better = -1;
    for (int by : {-1, 1}) {
      const int r = wrapRun(run + by);
      if (r < 0 || r >= runs) continue;
      if (const float d = chordDistance(r); d < runDistance) runDistance = d, better = r;
    }
    if (better < 0) break;
    run = better;
  }
  const int runStart = run * kRunSegments;
  Nearest local = NearestOnSegment(point, run == startSegment / kRunSegments ? startSegment : runStart);
  for (int by : {1, -1}) {  // downhill one way, or else the other
    bool moved = false;
    for (int walked = 0; walked < 2 * kRunSegments; ++walked) {
      int s = local.segment + by;
      if (isClosedLoop_) s = (s + segments) % segments;
      if (s < 0 || s >= segments) break;
      const Nearest next = NearestOnSegment(point, s);
      if (!(next.distanceSquared < local.distanceSquared)) break;
      local = next, moved = true;
    }
    if (moved) break;
  }
  // The window of runs round the local minimum, screened block by block and run by run.
  const int centre = local.segment / kRunSegments;
  Nearest best = local;
  float bestDistance = std::sqrt(best.distanceSquared);
  for (int by = -windowRuns_; by <= windowRuns_; ++by) {
    const int r = wrapRun(centre + by);
    if (r < 0 || r >= runs) continue;
    if (by == -windowRuns_ || r % kBlockRuns == 0) {
      const Capsule& block = blocks_[r / kBlockRuns];
      const float reach = bestDistance + slack_ + block.radius;
      if (capsuleDistance(block) > reach * reach) {
        by += kBlockRuns - 1 - r % kBlockRuns;  // on to the next block
        continue;
      }
    }
    const Node& leaf = tree_[runLeaves_[r]];
    const float reach = bestDistance + slack_ + leaf.capsule.radius;
    if (capsuleDistance(leaf.capsule) > reach * reach) continue;
    if (SearchSegments(point, leaf.first, leaf.first + leaf.count, best))
      bestDistance = std::sqrt(best.distanceSquared);
  }
  // Any point outside the window is at least clearance - |point - local minimum| away.
  const float outside = clearances_[centre] - std::sqrt(local.distanceSquared);
  if (outside > std::sqrt(best.distanceSquared) + slack_) return best;
  SearchTree(point, best, centre);
  return best;
}

}  // namespace Engine
