#include "apps/stillrun/game_run.h"

#include <cstdio>
#include <memory>

#include "apps/stillrun/frame_driver.h"
#include "apps/stillrun/level_scenes.h"
#include "apps/stillrun/race_report.h"
#include "apps/stillrun/screen_presser.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/input/programmatic_input_source.h"
#include "engine/storage/preferences.h"
#include "game/Entry/GameEntry.h"

namespace {

/// The race being played: the level number it was started as and the bot driving it.
struct Followed {
  Race race;
  long long level = 0;
  std::unique_ptr<AutoplayBot> bot;
  // Set once the outcome is recorded. The finished session can still be found while the result
  // screen shows, and without this mark it would get a new bot and a second entry in the report.
  bool reported = false;
};

// False, after a message, when the boot scene does not load.
bool Started(const Engine::Status& started, const std::string& bootScene) {
  if (started) return true;
  std::fprintf(stderr, "stillrun: the scene '%s' could not be loaded:\n%s\n", bootScene.c_str(),
               started.error().message.c_str());
  return false;
}

}  // namespace

int RunWholeGame(Engine::World& world, const GameRunOptions& options) {
  if (!options.report.empty())
    if (auto writable = CheckReportPath(options.report); !writable) {
      std::fprintf(stderr, "stillrun: no report can be written: %s\n", writable.error().message.c_str());
      return 2;
    }
  auto& input = world.GetService<Engine::InputSystem>().AddSource(std::make_unique<Engine::ProgrammaticInputSource>());
  if (!Started(StartGame(world, options.bootScene), options.bootScene)) return 2;

  const int levels = options.levels.value_or(options.frames || options.seconds ? 0 : 1);
  FrameDriver driver{.fixedDelta = kFixedFrameSeconds, .frames = options.frames, .seconds = options.seconds};
  if (!driver.frames && !driver.seconds) driver.seconds = kSecondsPerLevel * levels;
  GameReport report;
  ScreenPresser presser(input);
  Followed followed;
  std::optional<double> endAt;
  // A person reads the result screen before the run ends.
  constexpr double kLastScreenSeconds = 0.6;
  driver.beforeStep = [&](long) {
    const double now = world.Time().time;
    const Race race = Race::Current(world);
    if (race != followed.race) {
      if (followed.bot) input.Release();
      followed = Followed{race};
    }
    if (race && race.StartedAt() && !followed.bot && !followed.reported) {
      followed.level = PlayingLevel(world);
      if (PathFollower* player = race.Player())
        followed.bot = MakeAutoplay(options.autoplay, input, *player, race.Giants());
    }
    if (race && race.Outcome() && !followed.reported) {
      followed.reported = true;
      followed.bot.reset();
      input.Release();
      const RaceOutcome outcome = *race.Outcome();
      report.levels.push_back(
          {followed.level, outcome.outcome, outcome.time - race.StartedAt().value_or(0), outcome.rank});
      // The level's endings save the progress in the frame that ends it; the result screen shows.
      if (levels > 0 && static_cast<int>(report.levels.size()) >= levels) endAt = now + kLastScreenSeconds;
    }
    if (endAt && now >= *endAt) return false;
    if (followed.bot)
      followed.bot->Step(static_cast<float>(now));
    else if (!endAt)
      presser.Step(world, now);
    return true;
  };
  DriveFrames(world, driver);
  // What the store holds, not what the game manager holds in memory: a level whose save failed (a
  // full or read-only disk) is not unlocked for the next run.
  report.unlocked = SavedUnlockedLevel();
  report.failedSaves = Engine::DevicePreferences().FailedSaves();
  if (!WriteReport(ToJson(report), options.report)) return 2;
  int status = 0;
  if (levels > 0 && static_cast<int>(report.levels.size()) < levels) {
    std::fprintf(stderr, "stillrun: the run ended after %zu of %d levels\n", report.levels.size(), levels);
    status = 1;
  }
  // Progress that was played but not kept is a run that did not do what it was asked.
  if (report.failedSaves > 0) {
    std::fprintf(stderr, "stillrun: %d saves failed; the store holds level %lld as the highest unlocked\n",
                 report.failedSaves, report.unlocked);
    status = 1;
  }
  return status;
}

int RunWindowedGameLevel(Engine::World& world, Engine::Window& window, const std::string& bootScene, int level,
                         const WindowedRunOptions& run) {
  if (!CheckLevelExists(world.AssetsRoot(), level)) return 2;
  if (!Started(StartGameAtLevel(world, bootScene, level), bootScene)) return 2;
  return RunWindowed(world, window, run, bootScene);
}
