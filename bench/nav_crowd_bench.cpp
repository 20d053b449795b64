// One engine frame of agents walking lanes 1.6 m apart across a floor with a row of pillars, at 25
// and at 100 agents; the floor widens with the crowd, so each agent has as many neighbours in both.
// Prints the ratio of the two frame times; the goal is at most 5 (4 is linear): the crowd step
// must not grow with the square of the number of agents. Also times one build of the wider floor.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "bench/bench_main.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/nav/navigation_system.h"

namespace {

using Engine::Vector3;

void AddBox(Engine::World& world, Vector3 position, Vector3 size) {
  Engine::Entity& entity = world.CreateEntity("box");
  entity.GetTransform().SetPosition(position);
  entity.AddComponent<Engine::NavMeshSource>().size = size;
}

/// `count` agents in lanes along z, walking 30 m to the other end of their lane and back.
struct Crowd {
  Engine::World world;
  std::vector<Engine::NavMeshAgent*> agents;
  std::vector<Vector3> starts;

  explicit Crowd(int count) {
    const float width = 1.6f * static_cast<float>(count) + 4;
    AddBox(world, {0, -0.5f, 0}, {width, 1, 40});
    for (float x = -width / 2 + 4; x < width / 2 - 2; x += 8) AddBox(world, {x, 1, 0}, {1.5f, 2, 1.5f});
    for (int i = 0; i < count; ++i) {
      const Vector3 start{-width / 2 + 2.8f + 1.6f * static_cast<float>(i), 0, -15};
      Engine::Entity& entity = world.CreateEntity("agent");
      entity.GetTransform().SetPosition(start);
      agents.push_back(&entity.AddComponent<Engine::NavMeshAgent>());
      starts.push_back(start);
    }
    world.Step(1.0 / 60);
    Send(true);
  }
  void Send(bool across) {
    for (size_t i = 0; i < agents.size(); ++i)
      agents[i]->SetDestination(across ? Vector3{starts[i].x, 0, 15} : starts[i]);
  }
  void Frame() {
    world.Step(1.0 / 60);
    // 30 m at 3.5 m/s takes under 9 s: turn back every 10 s.
    if (world.Time().frameCount % 600 == 0) Send(world.Time().frameCount % 1200 != 0);
  }
};

void CrowdFrame(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  for (auto _ : state) crowd.Frame();
}
BENCHMARK(CrowdFrame)->Arg(25)->Arg(100)->Unit(benchmark::kMicrosecond);

void BuildFloor(benchmark::State& state) {
  Crowd crowd(100);
  auto& nav = crowd.world.GetService<Engine::NavigationSystem>();
  for (auto _ : state) benchmark::DoNotOptimize(nav.Rebuild().has_value());
}
BENCHMARK(BuildFloor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return Bench::RunBenchmarks(argc, argv, [](Bench::RatioReporter& reporter) {
    if (const double ratio = reporter.Ratio("CrowdFrame/100", "CrowdFrame/25"); ratio > 0)
      std::printf("crowd ratio (frame with 100 agents / frame with 25 agents): %.2f (goal <= 5, linear is 4)\n", ratio);
  });
}
