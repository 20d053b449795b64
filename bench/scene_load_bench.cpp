// Loading level 1 behind a scene transition, as the game opens a level, against loading it at once:
// the longest frame of the transitioned load as a share of the whole synchronous load (goal: at
// most 0.25 in the median round, so that a transition never hitches, not only on a quiet run), and
// the time from the boot scene to the first frame of "game" with the logo skipped. Each round makes
// fresh worlds, one after the other (a world is current from its making to its end), and gives one
// ratio of its own two loads; the rounds' best, median and worst are printed.
//
// The frame of the request, which makes the overlay and loads nothing yet, is given apart. The
// frames run back to back, so the load's jobs have less time than between the window's frames:
// the frame after the request waits for the read of the scene and prefab files (and, level 1
// being larger than a frame's share, makes nothing), and the worker reading the asset files ahead
// may be overtaken by the frames that need them, which then read those themselves.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/spread.h"
#include "engine/base/log.h"
#include "engine/core/asset_registry.h"
#include "engine/core/entity.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "game/CommonTools/Managers.h"
#include "game/SceneManager/LifeCycleManager.h"
#include "game/SceneManager/Transitions/SceneTransitionManager.h"

namespace {

using Clock = std::chrono::steady_clock;
using Tarnwick::SceneManager::LifeCycleManager;
using Tarnwick::SceneManager::Transitions::SceneTransitionManager;
using Tarnwick::SceneManager::Transitions::Transition;

constexpr double kFrame = 1.0 / 60;
constexpr int kRounds = 15;
constexpr int kMostFrames = 600;  // ten seconds of game time: far more than any transition takes

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

Engine::WorldOptions Options() { return {.assetsRoot = STILLRUN_ASSETS_DIR}; }

/// Milliseconds of one synchronous load of level 1.
double SynchronousLoad() {
  Engine::World world(Options());
  const auto start = Clock::now();
  const auto scene = world.Scenes().LoadScene("level_01");
  const double took = Milliseconds(Clock::now() - start);
  if (!scene.has_value()) std::fprintf(stderr, "level 1 did not load: %s\n", scene.error().message.c_str());
  return took;
}

struct TransitionedLoad {
  double requestFrame = 0;  // milliseconds
  double longestFrame = 0;  // after the request's
  int frames = 0;
};

/// Level 1 opened through a transition manager with the game's square overlay; every frame from the
/// request (made inside a frame, as a button's click is) to the overlay's end is timed.
TransitionedLoad LoadBehindTransition() {
  Engine::World world(Options());
  Engine::Entity& entity = world.CreateEntity("Scene Transition Manager");
  auto& manager = entity.AddComponent<SceneTransitionManager>();
  auto* overlay = world.Assets().Load<Engine::PrefabAsset>("prefabs/transitions/square_transition.prefab.json");
  manager.defaultTransition = overlay ? overlay->GetRoot()->GetComponent<Transition>() : nullptr;
  world.DontDestroyOnLoad(entity);
  world.Step(kFrame);
  TransitionedLoad load;
  for (int frame = 0; frame < kMostFrames; ++frame) {
    const auto start = Clock::now();
    if (frame == 0) manager.LaunchTransitionTo("level_01");
    world.Step(kFrame);
    const double took = Milliseconds(Clock::now() - start);
    if (frame == 0)
      load.requestFrame = took;
    else
      load.longestFrame = std::max(load.longestFrame, took);
    ++load.frames;
    if (!manager.isInTransition && world.Scenes().GetSceneByName("level_01")) break;
  }
  return load;
}

struct Boot {
  double milliseconds = 0;   // the frames' own time
  double gameSeconds = 0;    // the game clock, which the overlay's animation sets
  bool reachedGame = false;  // a boot that never opens "game" measures nothing
};

/// From loading "boot" (its manager told to skip the logo) to the end of the first frame in which
/// "game" is loaded.
Boot BootToGame() {
  Engine::World world(Options());
  const auto start = Clock::now();
  const auto boot = world.Scenes().LoadScene("boot");
  if (!boot.has_value()) std::fprintf(stderr, "boot did not load: %s\n", boot.error().message.c_str());
  if (auto* life = Tarnwick::CommonTools::Managers::Of(world).Get<LifeCycleManager>()) {
    life->launchLogo = false;
    life->Initialized.AddListener([life] { life->LoadFirstScene(); });
  }
  for (int frame = 0; frame < kMostFrames && !world.Scenes().GetSceneByName("game"); ++frame) world.Step(kFrame);
  world.Step(kFrame);
  return {Milliseconds(Clock::now() - start), world.Time().time, world.Scenes().GetSceneByName("game") != nullptr};
}

using Bench::Spread;
using Bench::SpreadOf;

}  // namespace

int main() {
  Engine::Log::SetConsoleEnabled(false);
  std::vector<double> syncs, longests, ratios, requests, boots;
  double bootGame = 0;
  int frames = 0;
  // The boots come after every load: what a boot leaves running on the workers when its world
  // ends would otherwise slow the next round's synchronous load and flatter its ratio.
  for (int round = 0; round < kRounds; ++round) {
    const double sync = SynchronousLoad();
    const TransitionedLoad load = LoadBehindTransition();
    syncs.push_back(sync);
    longests.push_back(load.longestFrame);
    ratios.push_back(load.longestFrame / sync);
    requests.push_back(load.requestFrame);
    frames = std::max(frames, load.frames);
  }
  for (int round = 0; round < kRounds; ++round) {
    const Boot boot = BootToGame();
    if (!boot.reachedGame) {
      std::fprintf(stderr, "boot never reached the scene \"game\": no figure to give\n");
      return 1;
    }
    boots.push_back(boot.milliseconds);
    bootGame = boot.gameSeconds;
  }
  const auto print = [](const char* what, const char* unit, const Spread& spread) {
    std::printf("%s: best %.3f%s, median %.3f%s, worst %.3f%s (%d rounds)\n", what, spread.lowest, unit, spread.median,
                unit, spread.highest, unit, kRounds);
  };
  print("level 1, synchronous load", " ms", SpreadOf(syncs));
  std::printf("level 1 behind a transition, at most %d frames:\n", frames);
  print("  its longest frame", " ms", SpreadOf(longests));
  print("  the frame of the request, which makes the overlay", " ms", SpreadOf(requests));
  const Spread ratio = SpreadOf(ratios);
  print("longest transitioned frame / synchronous load, each round's own", "", ratio);
  std::printf("  goal <= 0.25 in the median round: %s\n", ratio.median <= 0.25 ? "met" : "not met");
  print("boot to the first frame of game, logo skipped", " ms", SpreadOf(boots));
  std::printf("  %.2f s of game time\n", bootGame);
}
