// 64,000 float tweens advanced by the tween manager, against a plain loop that eases the same
// floats from absolute time in the same way. Prints the ratio; the goal is at most 1.5.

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

class TweenOwner : public Engine::Component {};

struct EngineFixture {
  Engine::World world;
  std::vector<float> values = std::vector<float>(kTweens);
  EngineFixture() {
    std::vector<Engine::Object*> owners;
    for (int i = 0; i < kOwners; ++i) owners.push_back(&world.CreateEntity("owner").AddComponent<TweenOwner>());
    for (int i = 0; i < kTweens; ++i) {
      float* v = &values[i];
      *v = static_cast<float>(i) / kTweens;
      Engine::TweenFloat([v] { return *v; }, [v](float x) { *v = x; }, 1, kSeconds, owners[i % kOwners]).SetEase(kEase);
    }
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
  std::vector<float> values = std::vector<float>(kTweens);
  std::vector<Plain> tweens;
  double now = 0;
  PlainFixture() {
    for (int i = 0; i < kTweens; ++i) {
      values[i] = static_cast<float>(i) / kTweens;
      tweens.push_back({0, kSeconds, values[i], 1, &values[i]});
    }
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

BENCHMARK(TweenManagerFloats);
BENCHMARK(PlainLoopFloats);

}  // namespace

ENGINE_REFLECT(TweenOwner, Engine::Component) {}

int main(int argc, char** argv) {
  return Bench::RunBenchmarks(argc, argv, [](Bench::RatioReporter& reporter) {
    if (const double ratio = reporter.Ratio("TweenManagerFloats", "PlainLoopFloats"); ratio > 0)
      std::printf("tween ratio (tween manager frame / plain loop) for %d float tweens: %.3f (goal <= 1.5)\n", kTweens,
                  ratio);
  });
}
