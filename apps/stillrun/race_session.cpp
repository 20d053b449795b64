#include "apps/stillrun/race_session.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>

#include "apps/stillrun/level_scenes.h"
#include "apps/stillrun/race_report.h"
#include "engine/base/file_io.h"
#include "engine/core/asset_registry.h"
#include "engine/core/entity.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/input/programmatic_input_source.h"
#include "game/Game/Data/PathFollowerRuntimeSet.h"
#include "game/Game/Elimination/Ejector.h"
#include "game/Game/Elimination/Killable.h"
#include "game/Game/Giants/GiantAIControllerRuntimeSet.h"
#include "game/Game/Race/InputsController.h"
#include "game/Game/Race/PathFollower.h"
#include "game/SharedData/GameEvents/GameEvent.h"
#include "game/SharedData/GameEvents/GameEventListener.h"
#include "game/SharedData/Variables/FloatVariable.h"
#include "game/SharedData/Variables/IntVariable.h"

namespace {

using Tarnwick::SharedData::GameEvents::GameEvent;
using Tarnwick::SharedData::GameEvents::GameEventListener;
using Tarnwick::SharedData::Variables::FloatVariable;
using Tarnwick::SharedData::Variables::IntVariable;

// The assets through which a level and the session meet.
struct RaceAssets {
  GameEvent* raceStarted = nullptr;
  GameEvent* levelCompleted = nullptr;
  GameEvent* gameOver = nullptr;
  FloatVariable* progression = nullptr;
  IntVariable* playerRank = nullptr;
  PathFollowerRuntimeSet* runners = nullptr;
  GiantAIControllerRuntimeSet* giants = nullptr;
};

// The registry logs why a load failed or found another type; this says what needed it.
template <class T>
bool LoadInto(Engine::World& world, const char* path, T*& into) {
  into = world.Assets().Load<T>(path);
  if (!into) std::fprintf(stderr, "stillrun: a level needs %s\n", path);
  return into != nullptr;
}

bool LoadRaceAssets(Engine::World& world, RaceAssets& assets) {
  return LoadInto(world, "data/level/race_started.asset.json", assets.raceStarted) &&
         LoadInto(world, "data/level/level_completed.asset.json", assets.levelCompleted) &&
         LoadInto(world, "data/level/game_over.asset.json", assets.gameOver) &&
         LoadInto(world, "data/level/progression.asset.json", assets.progression) &&
         LoadInto(world, "data/level/player_rank.asset.json", assets.playerRank) &&
         LoadInto(world, "data/race/path_followers.asset.json", assets.runners) &&
         LoadInto(world, "data/race/giants.asset.json", assets.giants);
}

std::string LevelList(const std::vector<int>& levels) {
  std::string list;
  for (int level : levels) list += (list.empty() ? "" : ", ") + std::to_string(level);
  return list;
}

bool IsPlayer(const PathFollower& runner) { return runner.GetEntity().GetComponent<InputsController>() != nullptr; }

PathFollower* FindPlayer(const PathFollowerRuntimeSet& runners) {
  for (const Engine::Ref<PathFollower>& runner : runners.Items)
    if (runner && IsPlayer(*runner)) return runner.Get();
  return nullptr;
}

// Answers the level's two endings; the first one heard is the outcome.
class OutcomeListener {
 public:
  OutcomeListener(Engine::World& world, const RaceAssets& assets) {
    // Inactive while it is put together: a listener registers with its event on enabling.
    Engine::Entity& entity = world.CreateEntity("Race Session");
    entity.SetActive(false);
    // Kept across scene loads: a level that replaces its scene must not lose the outcome.
    world.DontDestroyOnLoad(entity);
    Listen(entity, *assets.levelCompleted, "complete");
    Listen(entity, *assets.gameOver, "game_over");
    entity.SetActive(true);
  }
  const std::string& Outcome() const { return outcome_; }

 private:
  void Listen(Engine::Entity& entity, GameEvent& event, const char* outcome) {
    auto& listener = entity.AddComponent<GameEventListener>();
    listener.gameEvent = &event;
    listener.response.AddListener([this, outcome] {
      if (outcome_.empty()) outcome_ = outcome;
    });
  }
  std::string outcome_;
};

std::vector<RunnerReport> ReportRunners(const PathFollowerRuntimeSet& runners) {
  std::vector<RunnerReport> reports;
  for (const Engine::Ref<PathFollower>& runner : runners.Items) {
    if (!runner) continue;
    const Engine::Entity& entity = runner->GetEntity();
    const Killable* killable = entity.GetComponent<Killable>();
    const Ejector* ejector = entity.GetComponent<Ejector>();
    reports.push_back(
        {entity.GetName(), IsPlayer(*runner), runner->T(), !killable || killable->alive, ejector && ejector->ejected});
  }
  return reports;
}

// The level exists and the report can be written; otherwise false, after saying why.
bool CheckBeforeRun(Engine::World& world, const RaceSessionOptions& options) {
  const std::vector<int> levels = ExistingLevels(world.AssetsRoot());
  if (std::find(levels.begin(), levels.end(), options.level) == levels.end()) {
    if (levels.empty())
      std::fprintf(stderr, "stillrun: there is no level %d: %s has no level scenes (level_NN.scene.json)\n",
                   options.level, (world.AssetsRoot() / "scenes").c_str());
    else
      std::fprintf(stderr, "stillrun: there is no level %d; the levels are %s\n", options.level,
                   LevelList(levels).c_str());
    return false;
  }
  if (options.report.empty()) return true;
  if (auto writable = CheckReportPath(options.report); !writable) {
    std::fprintf(stderr, "stillrun: no report can be written: %s\n", writable.error().message.c_str());
    return false;
  }
  return true;
}

// Stands in for the level manager's start, once the runners have measured their places in the
// first frame. Raised from outside the frame: the engine's call boundary is here.
void StartRace(Engine::World& world, GameEvent& raceStarted) {
  try {
    raceStarted.Raise();
  } catch (const std::exception& error) {
    world.ReportCallError(&raceStarted, error);
  }
}

// Plays the loaded level to the end of the run, the bot driving the player through `bot` when
// there is one. Empty, after a message, when there is no player for the bot.
std::optional<RaceReport> PlayRace(Engine::World& world, const RaceAssets& assets, const RaceSessionOptions& options,
                                   Engine::ProgrammaticInputSource* bot) {
  OutcomeListener listener(world, assets);
  std::optional<double> seconds = options.seconds;
  if (!seconds && !options.frames) seconds = kDefaultRaceSeconds;
  std::unique_ptr<AutoplayBot> autoplay;
  RaceReport report{.level = options.level};
  // The race's result is taken as it stands at the outcome (or at the end, for a timeout).
  auto settle = [&](const std::string& outcome) {
    report.outcome = outcome;
    report.time = world.Time().time;
    report.rank = assets.playerRank->value;
    report.progress = assets.progression->value;
  };
  for (long frame = 0;; ++frame) {
    const double now = world.Time().time;
    if (!report.outcome.empty() && now >= report.time + kSecondsAfterOutcome - 1e-9) break;
    if (options.frames && frame >= *options.frames) break;
    if (seconds && now >= *seconds - 1e-9) break;
    if (autoplay) autoplay->Step(static_cast<float>(now));
    world.Step(options.frameSeconds);
    if (frame == 0) {
      StartRace(world, *assets.raceStarted);
      if (bot) {
        PathFollower* player = FindPlayer(*assets.runners);
        if (!player) {
          std::fprintf(stderr,
                       "stillrun: --autoplay has no player to drive: no runner of "
                       "data/race/path_followers.asset.json has an InputsController\n");
          return std::nullopt;
        }
        autoplay = MakeAutoplay(*options.autoplay, *bot, *player, *assets.giants);
      }
    }
    if (report.outcome.empty() && !listener.Outcome().empty()) settle(listener.Outcome());
  }
  if (report.outcome.empty()) settle("timeout");
  report.runners = ReportRunners(*assets.runners);
  return report;
}

// To `path`, or to standard output when it is empty; false, after a message, on a failed write.
bool WriteReport(const RaceReport& report, const std::string& path) {
  const std::string json = ToJson(report);
  if (path.empty()) {
    // Standard output is buffered into a pipe or file: a write that fails shows only at the flush.
    if (std::fputs(json.c_str(), stdout) >= 0 && std::fflush(stdout) == 0) return true;
    std::fprintf(stderr, "stillrun: the report could not be written to standard output\n");
    return false;
  }
  if (auto written = Engine::WriteFileAtomically(path, json); !written) {
    std::fprintf(stderr, "stillrun: the report could not be written: %s\n", written.error().message.c_str());
    return false;
  }
  return true;
}

// Loads the scene of `level`; false after a message naming its problems.
bool LoadLevelScene(Engine::World& world, int level) {
  const std::string scene = LevelSceneName(level);
  if (auto loaded = world.Scenes().LoadScene(scene); !loaded) {
    std::fprintf(stderr, "stillrun: the scene '%s' could not be loaded:\n%s\n", scene.c_str(),
                 loaded.error().message.c_str());
    return false;
  }
  return true;
}

}  // namespace

int RunWindowedLevel(Engine::World& world, Engine::Window& window, int level, WindowedRunOptions run) {
  if (!CheckBeforeRun(world, {.level = level})) return 2;
  RaceAssets assets;
  if (!LoadRaceAssets(world, assets)) return 2;
  if (!LoadLevelScene(world, level)) return 2;
  run.afterFirstStep = [&world, &assets] { StartRace(world, *assets.raceStarted); };
  return RunWindowed(world, window, run, LevelSceneName(level));
}

int RunRaceSession(Engine::World& world, const RaceSessionOptions& options) {
  if (!CheckBeforeRun(world, options)) return 2;
  RaceAssets assets;
  if (!LoadRaceAssets(world, assets)) return 2;
  Engine::ProgrammaticInputSource* bot = nullptr;
  if (options.autoplay)
    bot = &world.GetService<Engine::InputSystem>().AddSource(std::make_unique<Engine::ProgrammaticInputSource>());
  if (!LoadLevelScene(world, options.level)) return 2;
  const std::optional<RaceReport> report = PlayRace(world, assets, options, bot);
  return report && WriteReport(*report, options.report) ? 0 : 2;
}
