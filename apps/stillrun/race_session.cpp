#include "apps/stillrun/race_session.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "apps/stillrun/frame_driver.h"
#include "apps/stillrun/level_scenes.h"
#include "apps/stillrun/race_report.h"
#include "engine/core/entity.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/input/programmatic_input_source.h"
#include "game/Game/Autoplay/AutoplayBot.h"
#include "game/Game/Session/RaceSession.h"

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

// Loads the scene of `level` and finds its session; null after a message naming the problem.
RaceSession* LoadLevel(Engine::World& world, int level) {
  const std::string scene = LevelSceneName(level), file = SceneFile(level);
  if (auto loaded = world.Scenes().LoadScene(scene); !loaded) {
    std::fprintf(stderr, "stillrun: the scene '%s' could not be loaded:\n%s\n", scene.c_str(),
                 loaded.error().message.c_str());
    return nullptr;
  }
  const std::vector<RaceSession*> sessions = world.FindObjectsOfType<RaceSession>();
  if (sessions.size() != 1) {
    std::fprintf(stderr, "stillrun: %s: a level has one live RaceSession, this one has %zu\n", file.c_str(),
                 sessions.size());
    return nullptr;
  }
  RaceSession& session = *sessions.front();
  const std::vector<std::string> missing = session.MissingFields();
  for (const std::string& field : missing)
    std::fprintf(stderr, "stillrun: %s: '%s': RaceSession: the field '%s' is not set\n", file.c_str(),
                 session.GetEntity().GetFileId().c_str(), field.c_str());
  return missing.empty() ? &session : nullptr;
}

// Plays the loaded level to the end of the run, the bot driving the player through `bot` when
// there is one. Empty, after a message, when there is no player for the bot.
std::optional<RaceReport> PlayRace(Engine::World& world, RaceSession& session, const RaceSessionOptions& options,
                                   Engine::ProgrammaticInputSource* bot) {
  std::unique_ptr<AutoplayBot> autoplay;
  bool noPlayer = false;
  FrameDriver driver{.fixedDelta = kFixedFrameSeconds, .frames = options.frames, .seconds = options.seconds};
  if (!driver.seconds && !driver.frames) driver.seconds = kDefaultRaceSeconds;
  driver.beforeStep = [&](long) {
    const double now = world.Time().time;
    if (session.Outcome() && now >= session.Outcome()->time + kSecondsAfterOutcome - 1e-9) return false;
    if (autoplay) autoplay->Step(static_cast<float>(now));
    return true;
  };
  // The level alone has no level manager to start the race: the run does, and the race starts at
  // the end of the first frame. The runners are in their set once that frame has woken them.
  session.StartRace();
  driver.afterStep = [&](long frame) {
    if (frame > 0 || !bot) return true;
    PathFollower* player = session.Player();
    if (!player) {
      std::fprintf(stderr,
                   "stillrun: --autoplay has no player to drive: no runner of the RaceSession's runners has "
                   "an InputsController\n");
      noPlayer = true;
      return false;
    }
    autoplay = MakeAutoplay(*options.autoplay, *bot, *player, *session.giants);
    return true;
  };
  DriveFrames(world, driver);
  if (noPlayer) return std::nullopt;
  const RaceOutcome outcome = session.Outcome().value_or(session.Standing("timeout"));
  return RaceReport{.level = options.level,
                    .outcome = outcome.outcome,
                    .time = outcome.time,
                    .rank = outcome.rank,
                    .progress = outcome.progress,
                    .runners = session.Runners()};
}

}  // namespace

int RunRaceSession(Engine::World& world, const RaceSessionOptions& options) {
  if (!CheckBeforeRun(world, options)) return 2;
  Engine::ProgrammaticInputSource* bot = nullptr;
  if (options.autoplay)
    bot = &world.GetService<Engine::InputSystem>().AddSource(std::make_unique<Engine::ProgrammaticInputSource>());
  RaceSession* session = LoadLevel(world, options.level);
  if (!session) return 2;
  const std::optional<RaceReport> report = PlayRace(world, *session, options, bot);
  return report && WriteReport(ToJson(*report), options.report) ? 0 : 2;
}
