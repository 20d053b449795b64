// One frame's input phase delivering a press (or release) to 1,000 actions with one subscriber
// each, against a hand-written loop that hands the same event to the same actions. Prints the
// ratio: the cost of the frame machinery and the system's bookkeeping around the callbacks.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "engine/core/world.h"
#include "engine/input/input_action.h"
#include "engine/input/input_system.h"
#include "engine/input/programmatic_input_source.h"

namespace {

constexpr int kActions = 1000;

struct Fixture {
  Engine::World world;
  Engine::ProgrammaticInputSource* source = nullptr;
  std::vector<std::unique_ptr<Engine::InputAction>> actions;
  long callbacks = 0;
  bool held = false;
  Fixture() {
    auto& system = world.GetService<Engine::InputSystem>();
    source = &system.AddSource(std::make_unique<Engine::ProgrammaticInputSource>());
    for (int i = 0; i < kActions; ++i) {
      actions.push_back(std::make_unique<Engine::InputAction>(
          "Run", std::vector{Engine::InputControl::PointerPress(), Engine::InputControl::Keyboard(Engine::Key::Space)},
          nullptr));
      const auto count = [this](const Engine::InputActionContext&) { ++callbacks; };
      actions.back()->started.AddListener(count);
      actions.back()->cancelled.AddListener(count);
      system.AddAction(*actions.back());
    }
  }
  ~Fixture() {
    for (const auto& action : actions) world.GetService<Engine::InputSystem>().RemoveAction(*action);
  }
  /// The next event: a press when released, a release when pressed.
  Engine::InputEvent Next() {
    held = !held;
    const auto control = Engine::InputControl::PointerPress();
    return held ? Engine::InputEvent::Down(control) : Engine::InputEvent::Up(control);
  }
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void EngineInputFrame(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    f.source->Push(f.Next());
    f.world.Step(1.0 / 60);
  }
  benchmark::DoNotOptimize(f.callbacks);
}

void HandWrittenLoop(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    const Engine::InputEvent event = f.Next();
    for (const auto& action : f.actions) action->Apply(event);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(f.callbacks);
}

BENCHMARK(EngineInputFrame);
BENCHMARK(HandWrittenLoop);

}  // namespace

int main(int argc, char** argv) {
  return Bench::RunBenchmarks(argc, argv, [](Bench::RatioReporter& reporter) {
    if (const double ratio = reporter.Ratio("EngineInputFrame", "HandWrittenLoop"); ratio > 0)
      std::printf("input dispatch ratio (engine frame / hand-written loop) for %d actions: %.3f\n", kActions, ratio);
  });
}
