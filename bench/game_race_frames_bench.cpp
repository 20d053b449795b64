// Headless frame cost of level 1 as the number of runners grows: the level as it ships (the player
// and five rivals) against the same level with 100 and 1,000 more rivals generated along its course. Each size is timed
// over the same stretch of race (the rivals running from the start, the giants turning and killing), and the program
// prints the cost per added runner and the log-log slope of frame cost against runners (goal: at most 1.05). It also
// prints the peak resident memory of each size, measured in a child process of its own, and the memory each added rival
// costs (goal: at most 2 KB).

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "bench/bench_main.h"
#include "engine/core/level_builder.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/paths/path_creator.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "game/Game/Race/PathFollower.h"
#include "game/Game/Rivals/RunnerAIController.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr int kLevelRunners = 6;  // the player and five rivals
constexpr int kAddedRivals[] = {0, 100, 1000};
constexpr double kFrame = 1.0 / 60;
constexpr int kWarmupFrames = 30;
constexpr int kTimedFrames = 600;

/// A copy of the shipped assets with one generated scene per size: level 1 and the added rivals,
/// spread along its course up to the last giant and across the road, with speeds and smartness
/// spread too, so that they stop at different distances from the giants as a field of rivals
/// would rather than stacked at a few points.
class CrowdAssets {
 public:
  CrowdAssets() : root_(fs::temp_directory_path() / ("stillrun-race-bench-" + std::to_string(getpid()))) {
    fs::remove_all(root_);
    fs::copy(STILLRUN_ASSETS_DIR, root_, fs::copy_options::recursive);
    // Read as the game reads level files.
    std::vector<Engine::LoadError> errors;
    const auto level = Engine::ReadJsonFile(root_, "scenes/level_01.scene.json", errors);
    if (!level) throw std::runtime_error("level 1 does not read");
    const Engine::VertexPath course = Course();
    for (int added : kAddedRivals) {
      Json scene = *level;
      scene["scene"] = Name(added);
      for (int k = 0; k < added; ++k) scene["entities"].push_back(Rival(course, k));
      std::ofstream(root_ / "scenes" / (Name(added) + ".scene.json")) << scene.dump();
    }
  }
  ~CrowdAssets() { fs::remove_all(root_); }

  static std::string Name(int added) { return "level_01_plus_" + std::to_string(added); }
  const fs::path& Root() const { return root_; }

 private:
  /// Level 1's course, read from the level itself.
  Engine::VertexPath Course() const {
    Engine::World world(Engine::WorldOptions{root_});
    if (!world.Scenes().LoadScene("level_01").has_value()) throw std::runtime_error("level 1 does not load");
    return world.FindObjectsOfType<Engine::PathCreator>().front()->GetVertexPath();
  }

  static Json Rival(const Engine::VertexPath& course, int k) {
    const float along = 5.0f + static_cast<float>((k * 37) % 1950) * 0.1f;
    const float across = -3.5f + static_cast<float>((k * 13) % 71) * 0.1f;
    const Engine::Vector3 forward = course.GetDirectionAtDistance(along, Engine::EndOfPathInstruction::Stop);
    const Engine::Vector3 position = course.GetPointAtDistance(along, Engine::EndOfPathInstruction::Stop) +
                                     Engine::Vector3::Cross(Engine::Vector3::Up(), forward).Normalized() * across;
    return {
        {"id", "crowd_" + std::to_string(k)},
        {"prefab", "prefabs/race/rival.prefab.json"},
        {"transform", {{"position", {position.x, position.y, position.z}}}},
        {"components",
         {{{"type", "PathFollower"},
           {"fields", {{"pathCreator", {{"Constant", "course"}}}, {"speed", {{"Constant", 7.0 + (k % 23) * 0.07}}}}}},
          {{"type", "RunnerAIController"}, {"fields", {{"smartness", 1.0 + (k % 97) * 0.05}}}}}}};
  }

  fs::path root_;
};

CrowdAssets* assets = nullptr;

/// Level 1 with `added` more rivals, loaded and started as the level's race start does: every path
/// follower and every rival controller let go.
std::unique_ptr<Engine::World> StartedRace(int added) {
  auto world = std::make_unique<Engine::World>(Engine::WorldOptions{assets->Root()});
  if (!world->Scenes().LoadScene(CrowdAssets::Name(added)).has_value()) return nullptr;
  world->Step(kFrame);
  for (PathFollower* runner : world->FindObjectsOfType<PathFollower>(true)) runner->SetEnabled(true);
  for (RunnerAIController* rival : world->FindObjectsOfType<RunnerAIController>(true)) rival->SetEnabled(true);
  for (int frame = 0; frame < kWarmupFrames; ++frame) world->Step(kFrame);
  return world;
}

void RaceFrame(benchmark::State& state) {
  const int added = static_cast<int>(state.range(0));
  std::unique_ptr<Engine::World> world = StartedRace(added);
  if (!world) return state.SkipWithError("the generated level does not load");
  for (auto _ : state) world->Step(kFrame);
  state.counters["runners"] = kLevelRunners + added;
}
BENCHMARK(RaceFrame)
    ->ArgName("added")
    ->Arg(0)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMicrosecond);

/// Peak resident memory (KB) of a child process that loads and runs level 1 with `added` rivals.
long PeakKilobytes(int added) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    long peak = -1;
    if (std::unique_ptr<Engine::World> world = StartedRace(added)) {
      for (int frame = 0; frame < kTimedFrames; ++frame) world->Step(kFrame);
      std::ifstream status("/proc/self/status");
      for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) peak = std::stol(line.substr(6));
    }
    (void)!write(pipeEnds[1], &peak, sizeof peak);
    _exit(0);
  }
  close(pipeEnds[1]);
  long peak = -1;
  if (read(pipeEnds[0], &peak, sizeof peak) != sizeof peak) peak = -1;
  close(pipeEnds[0]);
  waitpid(child, nullptr, 0);
  return peak;
}

/// Frames per second over kTimedFrames frames of level 1 after its start, headless or drawn in
/// `window` (each frame stepped, rendered and shown); 0 when the level does not load.
double FramesPerSecond(Engine::Window* window) {
  std::unique_ptr<Engine::World> world = StartedRace(0);
  if (!world) return 0;
  std::unique_ptr<Engine::Renderer> renderer;
  if (window) renderer = std::make_unique<Engine::Renderer>(*world, *window);
  const auto start = std::chrono::steady_clock::now();
  for (int frame = 0; frame < kTimedFrames; ++frame) {
    world->Step(kFrame);
    if (window) window->Present();
  }
  return kTimedFrames / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<CrowdAssets> generated;
  std::map<int, long> peak;
  const auto generateAndMeasurePeaks = [&] {
    assets = &generated.emplace();
    // Measured first, while this process is small: each child starts as a copy of it.
    for (int added : kAddedRivals) peak[added] = PeakKilobytes(added);
    return true;
  };
  return Bench::RunBenchmarks(
      argc, argv,
      [&peak](Bench::RatioReporter& reporter) {
        const double level = reporter.seconds["RaceFrame/added:0"];
        const double crowd = reporter.seconds["RaceFrame/added:1000"];
        constexpr double kCrowdRunners = kLevelRunners + 1000;
        if (level > 0 && crowd > 0) {
          std::printf(
              "frame cost: %.1f us for level 1 (%d runners), %.1f us with 1000 more rivals; %.3f us per added "
              "runner\n",
              level, kLevelRunners, crowd, (crowd - level) / 1000);
          std::printf("log-log slope of frame cost over runners, %d to %.0f: %.3f (goal <= 1.05)\n", kLevelRunners,
                      kCrowdRunners, std::log(crowd / level) / std::log(kCrowdRunners / kLevelRunners));
        }
        for (int added : kAddedRivals)
          std::printf("peak resident memory, level 1 + %d rivals: %ld KB\n", added, peak[added]);
        if (peak[0] > 0 && peak[1000] > 0)
          std::printf("memory per added rival (1000 more against level 1): %.2f KB (goal <= 2)\n",
                      static_cast<double>(peak[1000] - peak[0]) / 1000);
        if (auto window = Engine::Window::Open({"Stillrun benchmark", 1280, 720, false})) {
          const double headless = FramesPerSecond(nullptr);
          const double rendered = FramesPerSecond(window.value().get());
          std::printf(
              "level 1, %d frames: %.0f frames/s headless, %.1f frames/s rendered at 1280x720: %.1f times (goal >= "
              "20)\n",
              kTimedFrames, headless, rendered, headless / rendered);
        } else {
          std::printf("rendered frames not measured: no window (%s); run under tests/xvfb-run-test\n",
                      window.error().message.c_str());
        }
      },
      generateAndMeasurePeaks);
}
