// 64,000 float tweens advanced by the tween manager, against a plain loop that eases the same
// floats from absolute time in the same way. Prints the ratio of the fastest runs, the goal being
// at most 1.5, and its spread over rounds in which the two sides take turns: other work on the
// machine then weighs on both alike and shows as a wider spread rather than as a wrong figure.
//
// The manager tweens the floats in place, as game code tweens a plain float field. Both sides call
// the same out-of-line easing function, the plain loop with one ease for all and the manager with
// each tween's own: what a hand-written loop over tweens of different eases would keep.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"

namespace {

constexpr int kTweens = 64000;
constexpr int kOwners = 64;         // components named as targets, as game code names its own
constexpr float kSeconds = 100000;  // long enough that no tween ends while measured
constexpr double kFrame = 1.0 / 60;
constexpr Engine::Ease kEase = Engine::Ease::InOutSine;
constexpr int kRounds = 10;

class TweenOwner : public Engine::Component {};

/// The floats both sides tween, laid out alike: one array, the i-th starting at i / kTweens.
std::vector<float> StartValues() {
  std::vector<float> values(kTweens);
  for (int i = 0; i < kTweens; ++i) values[i] = static_cast<float>(i) / kTweens;
  return values;
}

struct EngineFixture {
  Engine::World world;
  std::vector<float> values = StartValues();
  EngineFixture() {
    std::vector<Engine::Object*> owners;
    for (int i = 0; i < kOwners; ++i) owners.push_back(&world.CreateEntity("owner").AddComponent<TweenOwner>());
    for (int i = 0; i < kTweens; ++i) Engine::TweenFloat(values[i], 1, kSeconds, *owners[i % kOwners]).SetEase(kEase);
    world.Step(kFrame);
  }
};

/// What a hand-written update would keep per value.
struct Plain {
  double start;
  float duration, from, to;
  float* value;
};

struct PlainFixture {
  std::vector<float> values = StartValues();
  std::vector<Plain> tweens;
  double now = 0;
  PlainFixture() {
    for (int i = 0; i < kTweens; ++i) tweens.push_back({0, kSeconds, values[i], 1, &values[i]});
  }
};

void TweenManagerFloats(benchmark::State& state) {
  static EngineFixture f;
  for (auto _ : state) {
    f.world.Step(kFrame);
    benchmark::ClobberMemory();
  }
}

void PlainLoopFloats(benchmark::State& state) {
  static PlainFixture f;
  for (auto _ : state) {
    f.now += kFrame;
    for (const Plain& p : f.tweens) {
      const double elapsed = f.now - p.start;
      if (elapsed >= p.duration) {
        *p.value = p.to;
      } else {
        const float e = Engine::EvaluateEase(kEase, static_cast<float>(elapsed / p.duration));
        *p.value = p.from + (p.to - p.from) * e;
      }
    }
    benchmark::ClobberMemory();
  }
}

// Round after round, each side warmed up before it is timed.
const bool registered = [] {
  for (int round = 0; round < kRounds; ++round) {
    benchmark::RegisterBenchmark("TweenManagerFloats", TweenManagerFloats)->MinWarmUpTime(0.1)->MinTime(0.25);
    benchmark::RegisterBenchmark("PlainLoopFloats", PlainLoopFloats)->MinWarmUpTime(0.1)->MinTime(0.25);
  }
  return true;
}();

}  // namespace

ENGINE_REFLECT(TweenOwner, Engine::Component) {}

int main(int argc, char** argv) {
  return Bench::RunBenchmarks(argc, argv, [](Bench::RatioReporter& reporter) {
    using Times = Bench::RatioReporter::Times;
    const char *manager = "TweenManagerFloats", *plain = "PlainLoopFloats";
    const auto cpu = reporter.RatioSpread(manager, plain, &Times::cpu);
    if (cpu.lowest <= 0) return;
    // Both sides run on one thread, so the process's CPU time is the work a frame costs; the wall
    // clock also counts the time other work on the machine held the core, shown beside it.
    const auto managerCpu = reporter.TimeSpread(manager, &Times::cpu);
    const auto plainCpu = reporter.TimeSpread(plain, &Times::cpu);
    const auto real = reporter.RatioSpread(manager, plain, &Times::real);
    std::printf(
        "tween ratio (tween manager frame / plain loop) for %d float tweens, CPU time of the fastest runs: "
        "%.3f (goal <= 1.5)\n",
        kTweens, managerCpu.lowest / plainCpu.lowest);
    std::printf(
        "over %zu rounds, CPU time: ratio %.3f to %.3f (median %.3f); tween manager %.0f to %.0f us (median "
        "%.0f), plain loop %.0f to %.0f us (median %.0f)\n",
        reporter.runsOf[manager].size(), cpu.lowest, cpu.highest, cpu.median, managerCpu.lowest / 1000,
        managerCpu.highest / 1000, managerCpu.median / 1000, plainCpu.lowest / 1000, plainCpu.highest / 1000,
        plainCpu.median / 1000);
    std::printf("real time: fastest runs %.3f; rounds %.3f to %.3f (median %.3f)\n", reporter.Ratio(manager, plain),
                real.lowest, real.highest, real.median);
  });
}
