// Closest path time on a winding course baked to 1,000 and to 10,000 vertices: the tree search
// (cold) and the search from the previous answer (hinted, a point moving a little per query),
// each against a scan over every segment. Prints both ratios per size (goals: at least 20 at
// 1,000 vertices, at least 200 at 10,000) and the largest difference from the scan's answers.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "bench/bench_main.h"
#include "engine/paths/bezier_path.h"
#include "engine/paths/vertex_path.h"

namespace {

using Engine::Vector3;
using Engine::VertexPath;

constexpr int kQueries = 4096;

/// About 1.2 km of road swinging up to 40 m to each side, with a hairpin where it turns back
/// 12 m from itself.
Engine::BezierPath Course() {
  std::vector<Vector3> anchors;
  for (int i = 0; i <= 24; ++i) anchors.push_back({40 * std::sin(i * 0.7f), 2 * std::sin(i * 0.3f), 40.0f * i});
  anchors.push_back({20, 0, 1000});
  anchors.push_back({12, 0, 900});
  anchors.push_back({0, 0, 800});
  Engine::BezierPath path;
  path.controlMode = Engine::BezierControlMode::Automatic;
  path.points.clear();
  for (size_t i = 0; i < anchors.size(); ++i) {
    path.points.push_back(anchors[i]);
    if (i + 1 < anchors.size()) path.points.insert(path.points.end(), 2, anchors[i]);
  }
  path.ApplyControlMode();
  return path;
}

/// The course baked to about `vertices` vertices, its index built (the queries scan until then).
VertexPath Bake(int vertices) {
  const float length = VertexPath(Course(), 1).Length();
  VertexPath path(Course(), length / (vertices - 1) * 1.0001f);
  while (!path.IsIndexed()) std::this_thread::yield();
  return path;
}

/// Scan over every segment: the nearest by squared distance, the first one on ties.
float ScanClosestTime(const VertexPath& path, Vector3 p) {
  const auto positions = path.Positions();
  const auto times = path.Times();
  float best = INFINITY, time = 0;
  for (size_t i = 0; i + 1 < positions.size(); ++i) {
    const Vector3 a = positions[i], ab = positions[i + 1] - a, ap = p - a;
    const float lengthSquared = ab.x * ab.x + ab.y * ab.y + ab.z * ab.z;
    const float f =
        lengthSquared > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y + ap.z * ab.z) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    const Vector3 d = ap - ab * f;
    const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
    if (squared < best) best = squared, time = times[i] + (times[i + 1] - times[i]) * f;
  }
  return time;
}

struct Fixture {
  VertexPath path;
  std::vector<Vector3> scattered;  // independent points up to 15 m beside the road and 3 m above or below
  std::vector<Vector3> moving;     // one point drifting along and across the road
  explicit Fixture(int vertices) : path(Bake(vertices)) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> along(0, 1), across(-15, 15), height(-3, 3);
    for (int i = 0; i < kQueries; ++i) {
      const float t = along(random);
      const Vector3 side = Vector3::Cross(path.GetDirection(t), Vector3::Up());
      scattered.push_back(path.GetPointAtTime(t) + side * across(random) + Vector3{0, height(random), 0});
      const float s = static_cast<float>(i) / kQueries;
      const Vector3 drift = Vector3::Cross(path.GetDirection(s), Vector3::Up());
      moving.push_back(path.GetPointAtTime(s) + drift * (5 * std::sin(s * 40)));
    }
  }
};

Fixture& Shared(int vertices) {
  static std::map<int, Fixture> fixtures;
  auto it = fixtures.find(vertices);
  if (it == fixtures.end()) it = fixtures.emplace(vertices, Fixture(vertices)).first;
  return it->second;
}

void Scan(benchmark::State& state) {
  Fixture& f = Shared(static_cast<int>(state.range(0)));
  for (auto _ : state)
    for (const Vector3& p : f.scattered) benchmark::DoNotOptimize(ScanClosestTime(f.path, p));
  state.SetItemsProcessed(state.iterations() * kQueries);
}

void Cold(benchmark::State& state) {
  Fixture& f = Shared(static_cast<int>(state.range(0)));
  for (auto _ : state)
    for (const Vector3& p : f.scattered) benchmark::DoNotOptimize(f.path.GetClosestTimeOnPath(p));
  state.SetItemsProcessed(state.iterations() * kQueries);
}

void ScanMoving(benchmark::State& state) {
  Fixture& f = Shared(static_cast<int>(state.range(0)));
  for (auto _ : state)
    for (const Vector3& p : f.moving) benchmark::DoNotOptimize(ScanClosestTime(f.path, p));
  state.SetItemsProcessed(state.iterations() * kQueries);
}

void Hinted(benchmark::State& state) {
  Fixture& f = Shared(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    float t = 0;
    for (const Vector3& p : f.moving) benchmark::DoNotOptimize(t = f.path.GetClosestTimeOnPath(p, t));
  }
  state.SetItemsProcessed(state.iterations() * kQueries);
}

BENCHMARK(Scan)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(Cold)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(ScanMoving)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(Hinted)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Repetitions(5);

/// Largest difference between the searches' answers and the scan's, as path times.
void PrintDifferences(int vertices) {
  Fixture& f = Shared(vertices);
  float cold = 0, hinted = 0, t = 0;
  for (const Vector3& p : f.scattered)
    cold = std::max(cold, std::fabs(f.path.GetClosestTimeOnPath(p) - ScanClosestTime(f.path, p)));
  for (const Vector3& p : f.moving) {
    t = f.path.GetClosestTimeOnPath(p, t);
    hinted = std::max(hinted, std::fabs(t - ScanClosestTime(f.path, p)));
  }
  std::printf("%d vertices (%.0f m): largest difference from the scan, as path time: cold %g, hinted %g (%g m)\n",
              f.path.NumPoints(), f.path.Length(), cold, hinted, std::max(cold, hinted) * f.path.Length());
}

}  // namespace

int main(int argc, char** argv) {
  return Bench::RunBenchmarks(argc, argv, [](Bench::RatioReporter& reporter) {
    for (int vertices : {1000, 10000}) {
      const std::string n = "/" + std::to_string(vertices);
      const char* goal = vertices == 1000 ? "goal >= 20" : "goal >= 200";
      if (const double ratio = reporter.Ratio("Scan" + n, "Cold" + n); ratio > 0)
        std::printf("%d vertices: scan / cold search: %.1f (%s)\n", vertices, ratio, goal);
      if (const double ratio = reporter.Ratio("ScanMoving" + n, "Hinted" + n); ratio > 0)
        std::printf("%d vertices: scan / hinted search: %.1f (%s)\n", vertices, ratio, goal);
      PrintDifferences(vertices);
    }
  });
}
