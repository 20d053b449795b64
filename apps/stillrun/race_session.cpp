#include "apps/stillrun/race_session.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "apps/stillrun/frame_driver.h"
#include "apps/stillrun/level_scenes.h"
#include "apps/stillrun/race_report.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/input/programmatic_input_source.h"
#include "game/Entry/GameEntry.h"
#include "game/Game/Autoplay/AutoplayBot.h"

namespace {

std::string SceneFile(int level) { return "scenes/" + LevelSceneName(level) + ".scene.json"; }

// The level exists and the report can be written; otherwise false, after saying why.
bool CheckBeforeRun(Engine::World& world, const RaceSessionOptions& options) {
  if (!CheckLevelExists(world.AssetsRoot(), options.level)) return false;
  if (options.report.empty()) return true;
  if (auto writable = CheckReportPath(options.report); !writable) {
    std::fprintf(stderr, "stillrun: no report can be written: %s\n", writable.error().message.c_str());
    return false;
  }
  return true;
}

// Says each line of `problems` as a message of the program's own.
void SayEach(std::string_view problems) {
  for (size_t start = 0; start < problems.size();) {
    const size_t end = std::min(problems.find('\n', start), problems.size());
    std::fprintf(stderr, "stillrun: %.*s\n", static_cast<int>(end - start), problems.data() + start);
    start = end + 1;
  }
}

// Loads the scene of `level` alone and starts its race; empty after a message naming the problem.
std::optional<Race> LoadLevel(Engine::World& world, int level) {
  const std::string scene = LevelSceneName(level);
  if (auto loaded = world.Scenes().LoadScene(scene); !loaded) {
    std::fprintf(stderr, "stillrun: the scene '%s' could not be loaded:\n%s\n", scene.c_str(),
                 loaded.error().message.c_str());
    return std::nullopt;
  }
  Engine::Expected<Race> race = StartLevelAlone(world, SceneFile(level));
  if (race) return race.value();
  SayEach(race.error().message);
  return std::nullopt;
}

// Plays the loaded level to the end of the run, the bot driving the player through `bot` when
// there is one. Empty, after a message, when there is no player for the bot.
std::optional<RaceReport> PlayRace(Engine::World& world, const Race& race, const RaceSessionOptions& options,
                                   Engine::ProgrammaticInputSource* bot) {
  std::unique_ptr<AutoplayBot> autoplay;
  bool noPlayer = false;
  FrameDriver driver{.fixedDelta = kFixedFrameSeconds, .frames = options.frames, .seconds = options.seconds};
  if (!driver.seconds && !driver.frames) driver.seconds = kDefaultRaceSeconds;
  driver.beforeStep = [&](long) {
    const double now = world.Time().time;
    if (const auto outcome = race.Outcome(); outcome && now >= outcome->time + kSecondsAfterOutcome - 1e-9)
      return false;
    if (autoplay) autoplay->Step(static_cast<float>(now));
    return true;
  };
  // The race starts at the end of the first frame; the runners are in their set once that frame
  // has woken them.
  driver.afterStep = [&](long frame) {
    if (frame > 0 || !bot) return true;
    PathFollower* player = race.Player();
    if (!player) {
      std::fprintf(stderr,
                   "stillrun: --autoplay has no player to drive: no runner of the RaceSession's runners has "
                   "an InputsController\n");
      noPlayer = true;
      return false;
    }
    autoplay = MakeAutoplay(*options.autoplay, *bot, *player, race.Giants());
    return true;
  };
  DriveFrames(world, driver);
  if (noPlayer) return std::nullopt;
  const RaceOutcome outcome = race.Outcome().value_or(race.Standing("timeout"));
  return RaceReport{.level = options.level,
                    .outcome = outcome.outcome,
                    .time = outcome.time,
                    .rank = outcome.rank,
                    .progress = outcome.progress,
                    .runners = race.Runners()};
}

}  // namespace

int RunRaceSession(Engine::World& world, const RaceSessionOptions& options) {
  if (!CheckBeforeRun(world, options)) return 2;
  Engine::ProgrammaticInputSource* bot = nullptr;
  if (options.autoplay)
    bot = &world.GetService<Engine::InputSystem>().AddSource(std::make_unique<Engine::ProgrammaticInputSource>());
  const std::optional<Race> race = LoadLevel(world, options.level);
  if (!race) return 2;
  const std::optional<RaceReport> report = PlayRace(world, *race, options, bot);
  return report && WriteReport(ToJson(*report), options.report) ? 0 : 2;
}
