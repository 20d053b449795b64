// Update dispatch to 10,000 live components with empty bodies, against a hand-written loop of
// virtual calls over the same objects. Prints the ratio; the goal is at most 1.3.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "bench/bench_main.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace {

constexpr int kComponents = 10000;

class EmptyUpdate : public Engine::Component {
 public:
  // Defined out of line so that neither loop can see the empty body and skip the virtual call.
  void Update() override;
};

struct Fixture {
  Engine::World world;
  std::vector<Engine::Component*> components;
  Fixture() {
    for (int i = 0; i < kComponents; ++i) components.push_back(&world.CreateEntity("e").AddComponent<EmptyUpdate>());
    world.Step(1.0 / 60);  // Start calls happen here, not in the measured frames
  }
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void EngineDispatch(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) f.world.Step(1.0 / 60);
}

void HandWrittenLoop(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    for (Engine::Component* c : f.components) c->Update();
    benchmark::ClobberMemory();
  }
}

BENCHMARK(EngineDispatch);
BENCHMARK(HandWrittenLoop);

}  // namespace

[[gnu::noinline]] void EmptyUpdate::Update() { asm volatile(""); }

ENGINE_REFLECT(EmptyUpdate, Engine::Component) {}

int main(int argc, char** argv) {
  return Bench::RunBenchmarks(argc, argv, [](Bench::RatioReporter& reporter) {
    if (const double ratio = reporter.Ratio("EngineDispatch", "HandWrittenLoop"); ratio > 0)
      std::printf("dispatch ratio (engine frame / hand-written loop) for %d components: %.3f (goal <= 1.3)\n",
                  kComponents, ratio);
  });
}
