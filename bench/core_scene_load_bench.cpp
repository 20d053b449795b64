// Loading and unloading a scene of 20,000 entities against one of 160,000, built alike (roots with
// one child each). Prints the cost per entity
// of the large scene over that of the small one: a load that is linear in the entities keeps it
// near 1, the goal being at most 1.5.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_main.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"

namespace {

constexpr int kSmallRoots = 10000, kLargeRoots = 80000;  // two entities a root

/// A scene named `name` of `roots` roots under `folder`.
void WriteScene(const std::filesystem::path& folder, const std::string& name, int roots) {
  std::filesystem::create_directories(folder / "scenes");
  std::ofstream out(folder / "scenes" / (name + ".scene.json"));
  out << R"({ "scene": ")" << name << R"(", "entities": [)";
  for (int i = 0; i < roots; ++i) {
    out << (i ? "," : "") << R"({ "id": "e)" << i << R"(", "transform": { "position": [)" << i << R"(, 0, 0] },
        "children": [ { "id": "c)"
        << i << R"(" } ] })";
  }
  out << "] }";
}

/// The two scenes in a folder of their own, removed when the program ends.
struct Scenes {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("stillrun-scene-bench-" + std::to_string(getpid()));
  Scenes() {
    WriteScene(folder, "small", kSmallRoots);
    WriteScene(folder, "large", kLargeRoots);
  }
  ~Scenes() { std::filesystem::remove_all(folder); }
};

Scenes& Shared() {
  static Scenes scenes;
  return scenes;
}

void LoadAndUnload(benchmark::State& state, const char* scene) {
  Engine::World world(Engine::WorldOptions{Shared().folder, 0.02f, 10'000'000});
  for (auto _ : state) {
    auto loaded = world.Scenes().LoadScene(scene);
    if (!loaded.has_value()) {
      state.SkipWithError(loaded.error().message.c_str());
      break;
    }
    world.Scenes().UnloadScene(scene);
    world.Step(1.0 / 60);  // the unload's destroys are carried out at the end of a frame
  }
}

const bool registered = [] {
  benchmark::RegisterBenchmark("SceneSmall", LoadAndUnload, "small")->Unit(benchmark::kMillisecond)->MinTime(1);
  benchmark::RegisterBenchmark("SceneLarge", LoadAndUnload, "large")->Unit(benchmark::kMillisecond)->MinTime(2);
  return true;
}();

}  // namespace

int main(int argc, char** argv) {
  return Bench::RunBenchmarks(argc, argv, [](Bench::RatioReporter& reporter) {
    if (const double ratio = reporter.Ratio("SceneLarge", "SceneSmall"); ratio > 0)
      std::printf(
          "scene load and unload, cost per entity of %d entities over that of %d: %.3f (goal <= 1.5; linear is 1)\n",
          2 * kLargeRoots, 2 * kSmallRoots, ratio * kSmallRoots / kLargeRoots);
  });
}
