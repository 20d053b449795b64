// Ray and sphere casts through PhysicsWorld against the same calls made on its Bullet world
// directly (goal: at most 1.10 times raw Bullet, no allocation per query); and trigger reporting
// among 100 against 10,000 static colliders with the same overlaps (goal: the same cost).

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigid_body.h"

// Every allocation of the program, ours and Bullet's, is counted.
namespace {
// Times casts and trigger reports on fixtures that are built once and shared, then prints ratios
// from the reporter's figures. The cast benchmarks walk the same precomputed rays in the same
// order, ours through PhysicsWorld and the raw ones on the Bullet world inside it. The trigger
// benchmarks are one template run at two sizes. This counter is fed by operator new and by the
// Bullet hook that main installs before any fixture exists, and AllocationsPerQuery reads it as a
// difference.
size_t allocations = 0;
void* CountedMalloc(size_t size) {
  ++allocations;
  return std::malloc(size);
}
void CountedFree(void* p) { std::free(p); }
}  // namespace

// Out of line: inlined into callers, g++ 12 takes the malloc/free pairs for mismatched new/delete.
[[gnu::noinline]] void* operator new(size_t size) {
  // malloc(0) may return null, which would pass for a failure here, so an empty request asks for
  // one byte.
  if (void* p = CountedMalloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

using Engine::Vector3;

constexpr int kCasts = 256;
constexpr float kRadius = 0.5f;
constexpr float kDistance = 60;

/// A 100 m square of 1,600 unit boxes at random heights, and casts down and across it.
struct CastFixture {
  // Must stay declared before physics, whose initialiser calls into it.
  Engine::World world;
  Engine::PhysicsWorld& physics = world.GetService<Engine::PhysicsWorld>();
  std::vector<Vector3> origins, directions;
  CastFixture() {
    // The fixed seed gives each run with the same C library the same boxes and rays, so figures
    // can be compared between runs.
    std::srand(7);
    const auto random = [] { return static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX); };
    for (int x = 0; x < 40; ++x) {
      for (int z = 0; z < 40; ++z) {
        Engine::Entity& e = world.CreateEntity("box");
        e.GetTransform().SetPosition({x * 2.5f - 50, random() * 4, z * 2.5f - 50});
        e.GetTransform().SetEulerAngles({0, random() * 90, 0});
        e.AddComponent<Engine::BoxCollider>();
      }
    }
    for (int i = 0; i < kCasts; ++i) {
      origins.push_back({random() * 100 - 50, 10, random() * 100 - 50});
      // Before normalising, y is -1 and x and z lie within 0.5 of zero, so the unit direction
      // falls by at least 1 / sqrt(1.5) = 0.82. Over kDistance that is 49 m down from a height of
      // 10, well below the lowest box.
      directions.push_back(Vector3{random() - 0.5f, -1, random() - 0.5f}.Normalized());
    }
    world.Step(0.02);
  }
};

// Built on the first call, which each benchmark makes before its timed loop.
CastFixture& Casts() {
  static CastFixture fixture;
  return fixture;
}

btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }

void OurRaycast(benchmark::State& state) {
  CastFixture& f = Casts();
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    Engine::RaycastHit hit;
    hits += f.physics.Raycast(f.origins[i], f.directions[i], hit, kDistance);
    benchmark::DoNotOptimize(hit);
    i = (i + 1) % kCasts;
  }
  // The average result per cast. It should agree with the raw benchmark's, or the two did
  // different work; a small difference remains when the iterations are not a whole number of
  // passes over the kCasts rays.
  state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void RawRaycast(benchmark::State& state) {
  CastFixture& f = Casts();
  const btCollisionWorld& world = f.physics.BulletWorld();
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    // Bullet takes end points where ours takes a direction and a length, so this conversion is
    // timed as part of the raw cost.
    const btVector3 from = Bt(f.origins[i]), to = Bt(f.origins[i] + f.directions[i] * kDistance);
    btCollisionWorld::ClosestRayResultCallback callback(from, to);
    // All bits set: the callback's own mask turns no object away.
    callback.m_collisionFilterMask = -1;
    world.rayTest(from, to, callback);
    hits += callback.hasHit();
    benchmark::DoNotOptimize(callback.m_hitPointWorld);
    i = (i + 1) % kCasts;
  }
  state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void OurSphereCast(benchmark::State& state) {
  CastFixture& f = Casts();
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    Engine::RaycastHit hit;
    hits += f.physics.SphereCast(f.origins[i], kRadius, f.directions[i], hit, kDistance);
    benchmark::DoNotOptimize(hit);
    i = (i + 1) % kCasts;
  }
  state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void RawSphereCast(benchmark::State& state) {
  CastFixture& f = Casts();
  const btCollisionWorld& world = f.physics.BulletWorld();
  // Made once, outside the timed loop.
  btSphereShape sphere(kRadius);
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    // Identity rotation at both ends makes the sweep a pure translation.
    const btTransform from(btQuaternion::getIdentity(), Bt(f.origins[i]));
    const btTransform to(btQuaternion::getIdentity(), Bt(f.origins[i] + f.directions[i] * kDistance));
    btCollisionWorld::ClosestConvexResultCallback callback(from.getOrigin(), to.getOrigin());
    callback.m_collisionFilterMask = -1;
    world.convexSweepTest(&sphere, from, to, callback);
    hits += callback.hasHit();
    benchmark::DoNotOptimize(callback.m_hitPointWorld);
    i = (i + 1) % kCasts;
  }
  state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

/// Allocations per query over many queries after the first, through PhysicsWorld.
double AllocationsPerQuery(bool sphere) {
  CastFixture& f = Casts();
  Engine::RaycastHit hit;
  // Read after Casts(), so that building the fixture is not counted. One stray allocation over the
  // 10,000 queries gives 0.0001, the smallest figure the report's four decimals can show.
  const size_t before = allocations;
  constexpr int kQueries = 10000;
  for (int i = 0; i < kQueries; ++i) {
    const int k = i % kCasts;
    if (sphere)
      f.physics.SphereCast(f.origins[k], kRadius, f.directions[k], hit, kDistance);
    else
      f.physics.Raycast(f.origins[k], f.directions[k], hit, kDistance);
  }
  return static_cast<double>(allocations - before) / kQueries;
}

/// 10 trigger volumes, each holding one kinematic runner, among `statics` static boxes spread
/// over a square whose density stays the same, so the volumes overlap the same few statics.
struct TriggerFixture {
  Engine::World world;
  Engine::PhysicsWorld& physics = world.GetService<Engine::PhysicsWorld>();
  explicit TriggerFixture(int statics) {
    // Rounded down, so `statics` must be a perfect square to be met exactly: 100 gives a side of
    // 10, while 120 would also place only 100.
    const int side = static_cast<int>(std::sqrt(static_cast<double>(statics)));
    for (int x = 0; x < side; ++x)
      for (int z = 0; z < side; ++z) Place({x * 3.0f, 0, z * 3.0f}, false, false);
    for (int i = 0; i < 10; ++i) {
      // Each volume is centred between four statics. The first, at 1.5, spans 0.25 to 2.75 and so
      // reaches 0.25 into the boxes at 0 and 3 on both axes; its runner spans 1 to 2 and touches
      // no static. Neighbouring volumes are 3 apart and 2.5 wide, so they do not meet. The last, i
      // = 9, sits at z = 10.5, still inside the smaller grid.
      const Vector3 at{1.5f + 3.0f * static_cast<float>(i % 3), 0, 1.5f + 3.0f * static_cast<float>(i / 3)};
      Place(at, true, false);
      Place(at, false, true);
    }
    for (int i = 0; i < 3; ++i) world.Step(0.02);
  }
  void Place(Vector3 at, bool trigger, bool runner) {
    Engine::Entity& e = world.CreateEntity(runner ? "runner" : trigger ? "volume" : "static");
    // Switched off while its parts are added and set, so that it becomes active with its final
    // position, trigger flag and size.
    e.SetActive(false);
    e.GetTransform().SetPosition(at);
    auto& box = e.AddComponent<Engine::BoxCollider>();
    box.isTrigger = trigger;
    box.size = trigger ? Vector3{2.5f, 2.5f, 2.5f} : Vector3::One();
    if (runner) e.AddComponent<Engine::RigidBody>().isKinematic = true;
    e.SetActive(true);
  }
};

// One fixture per size, so ReportTriggers and WholeStep of the same size share a world.
template <int kStatics>
TriggerFixture& Triggers() {
  static TriggerFixture fixture(kStatics);
  return fixture;
}

template <int kStatics>
void ReportTriggers(benchmark::State& state) {
  TriggerFixture& f = Triggers<kStatics>();
  for (auto _ : state) f.physics.ReportTriggers();
}

template <int kStatics>
void WholeStep(benchmark::State& state) {
  TriggerFixture& f = Triggers<kStatics>();
  // Steps the physics alone, not the whole world as the fixture's constructor does.
  for (auto _ : state) f.physics.Step(0.02f);
}

BENCHMARK(OurRaycast);
BENCHMARK(RawRaycast);
BENCHMARK(OurSphereCast);
BENCHMARK(RawSphereCast);
// The explicit name is the key main looks up; under the default one, Ratio would find no run and
// give 0.
BENCHMARK(ReportTriggers<100>)->Name("ReportTriggers/100");
BENCHMARK(ReportTriggers<10000>)->Name("ReportTriggers/10000");
BENCHMARK(WholeStep<100>)->Name("WholeStep/100");
BENCHMARK(WholeStep<10000>)->Name("WholeStep/10000");

}  // namespace

int main(int argc, char** argv) {
  // Must come before the first fixture, or the blocks Bullet takes while building it go uncounted.
  btAlignedAllocSetCustom(CountedMalloc, CountedFree);
  return Bench::RunBenchmarks(argc, argv, [](Bench::RatioReporter& reporter) {
    // A ratio of 0.000 means that one of the two benchmarks did not run, as under a filter.
    std::printf("ray cast ratio (ours / raw Bullet): %.3f (goal <= 1.10)\n",
                reporter.Ratio("OurRaycast", "RawRaycast"));
    std::printf("sphere cast ratio (ours / raw Bullet): %.3f (goal <= 1.10)\n",
                reporter.Ratio("OurSphereCast", "RawSphereCast"));
    // These queries run here, outside any timed loop. Each call takes its own difference of the
    // counter, so the order in which the two arguments are evaluated does not matter.
    std::printf("allocations per query: ray %.4f, sphere %.4f (goal 0)\n", AllocationsPerQuery(false),
                AllocationsPerQuery(true));
    std::printf("trigger reports, 10,000 / 100 static colliders, same overlaps: %.3f (goal ~1)\n",
                reporter.Ratio("ReportTriggers/10000", "ReportTriggers/100"));
    std::printf("whole fixed step (sync, simulate, triggers), 10,000 / 100 static colliders: %.3f\n",
                reporter.Ratio("WholeStep/10000", "WholeStep/100"));
  });
}
