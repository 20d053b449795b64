#include "apps/stillrun/game_run.h"

#include <cstdio>
#include <memory>

#include "apps/stillrun/frame_driver.h"
#include "apps/stillrun/level_scenes.h"
#include "apps/stillrun/race_report.h"
#include "apps/stillrun/screen_presser.h"
#include "engine/core/entity.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/input/programmatic_input_source.h"
#include "engine/storage/enciphered_preferences.h"
#include "engine/storage/preferences.h"
#include "game/CommonTools/Managers.h"
#include "game/Game/Session/RaceSession.h"
#include "game/GameTemplate/GameManager.h"
#include "game/GameTemplate/LevelManager.h"
#include "game/SceneManager/LifeCycleManager.h"

namespace {

using Tarnwick::GameTemplate::GameManager;
using Tarnwick::GameTemplate::LevelManager;
using Tarnwick::SceneManager::LifeCycleManager;

/// The race being played: its session, the level number it was started as and the bot driving it.
struct Race {
  Engine::Ref<RaceSession> session;
  long long level = 0;
  std::unique_ptr<AutoplayBot> bot;
  bool reported = false;
};

bool LoadBoot(Engine::World& world, const std::string& bootScene) {
  if (auto loaded = world.Scenes().LoadScene(bootScene); !loaded) {
    std::fprintf(stderr, "stillrun: the scene '%s' could not be loaded:\n%s\n", bootScene.c_str(),
                 loaded.error().message.c_str());
    return false;
  }
  return true;
}

}  // namespace

int RunWholeGame(Engine::World& world, const GameRunOptions& options) {
  if (!options.report.empty())
    if (auto writable = CheckReportPath(options.report); !writable) {
      std::fprintf(stderr, "stillrun: no report can be written: %s\n", writable.error().message.c_str());
      return 2;
    }
  auto& input = world.GetService<Engine::InputSystem>().AddSource(std::make_unique<Engine::ProgrammaticInputSource>());
  if (!LoadBoot(world, options.bootScene)) return 2;

  const int levels = options.levels.value_or(options.frames || options.seconds ? 0 : 1);
  FrameDriver driver{.fixedDelta = kFixedFrameSeconds, .frames = options.frames, .seconds = options.seconds};
  if (!driver.frames && !driver.seconds) driver.seconds = kSecondsPerLevel * levels;
  GameReport report;
  ScreenPresser presser(input);
  Race race;
  std::optional<double> endAt;
  // A person reads the result screen before the run ends.
  constexpr double kLastScreenSeconds = 0.6;
  driver.beforeStep = [&](long) {
    const double now = world.Time().time;
    RaceSession* session = world.FindObjectOfType<RaceSession>();
    if (session != race.session.Get()) {
      if (race.bot) input.Release();
      race = Race{session};
    }
    GameManager* game = world.FindObjectOfType<GameManager>();
    if (session && session->StartedAt() && !race.bot && !race.reported) {
      race.level = game && game->currentLevel ? game->currentLevel->value + 1LL : 0;
      if (PathFollower* player = session->Player())
        race.bot = MakeAutoplay(options.autoplay, input, *player, *session->giants);
    }
    if (session && session->Outcome() && !race.reported) {
      race.reported = true;
      race.bot.reset();
      input.Release();
      const RaceOutcome& outcome = *session->Outcome();
      report.levels.push_back(
          {race.level, outcome.outcome, outcome.time - session->StartedAt().value_or(0), outcome.rank});
      // The level's endings save the progress in the frame that ends it; the result screen shows.
      if (levels > 0 && static_cast<int>(report.levels.size()) >= levels) endAt = now + kLastScreenSeconds;
    }
    if (endAt && now >= *endAt) return false;
    if (race.bot)
      race.bot->Step(static_cast<float>(now));
    else if (!endAt)
      presser.Step(world, now);
    return true;
  };
  DriveFrames(world, driver);
  // What the store holds, not what the game manager holds in memory: a level whose save failed (a
  // full or read-only disk) is not unlocked for the next run.
  report.unlocked = Engine::SecurePreferences().GetInt(GameManager::LEVEL_SAVE_KEY, 0) + 1LL;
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
  // Before the boot scene, so that it runs before the transition manager hears the load and the
  // level manager is asked for its level.
  world.Scenes().AddSceneLoaded([](Engine::Scene& scene, Engine::LoadSceneMode) {
    if (scene.GetName() != "game") return;
    if (LevelManager* levels = Engine::World::Current().FindObjectOfType<LevelManager>()) levels->RestartGame();
  });
  if (!LoadBoot(world, bootScene)) return 2;
  if (auto* life = Tarnwick::CommonTools::Managers::Of(world).Get<LifeCycleManager>()) {
    life->launchLogo = false;
    life->Initialized.AddListener([life] { life->LoadFirstScene(); });
  }
  if (GameManager* game = world.FindObjectOfType<GameManager>()) {
    game->bypassSavedLevel = true;
    game->forcedLevel = level;
  }
  return RunWindowed(world, window, run, bootScene);
}
