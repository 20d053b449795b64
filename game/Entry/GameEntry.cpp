/*
 * Starts the game in one of three ways and reads back the race being played. Race is a thin
 * handle: its reads go through Session(), which requires a live session, so a holder tests the
 * handle first when the level may have closed. Opening at a level is the ordinary start with a
 * listener added before the boot scene loads and manager fields set after it. Running a level
 * alone goes straight to its session instead.
 */
#include "game/Entry/GameEntry.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/entity.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/storage/enciphered_preferences.h"
#include "game/CommonTools/Managers.h"
#include "game/Game/Session/RaceSession.h"
#include "game/GameTemplate/GameManager.h"
#include "game/GameTemplate/LevelManager.h"
#include "game/SceneManager/LifeCycleManager.h"

using Tarnwick::CommonTools::Managers;
using Tarnwick::GameTemplate::GameManager;
using Tarnwick::GameTemplate::LevelManager;
using Tarnwick::SceneManager::LifeCycleManager;

Race::Race(RaceSession* session) : session_(session) {}

Race Race::Current(Engine::World& world) { return Race(world.FindObjectOfType<RaceSession>()); }

Race::operator bool() const { return session_.Get() != nullptr; }

bool operator==(const Race& a, const Race& b) { return a.session_ == b.session_; }

RaceSession& Race::Session() const { return session_.Require(); }

void Race::Start() const { Session().StartRace(); }

std::optional<double> Race::StartedAt() const { return Session().StartedAt(); }

std::optional<RaceOutcome> Race::Outcome() const { return Session().Outcome(); }

RaceOutcome Race::Standing(std::string outcome) const { return Session().Standing(std::move(outcome)); }

std::vector<RunnerStanding> Race::Runners() const { return Session().Runners(); }

PathFollower* Race::Player() const { return Session().Player(); }

GiantAIControllerRuntimeSet& Race::Giants() const { return *Session().giants; }

Engine::Status StartGame(Engine::World& world, const std::string& bootScene) {
  if (auto loaded = world.Scenes().LoadScene(bootScene); !loaded) return loaded.error();
  return {};
}

Engine::Status StartGameAtLevel(Engine::World& world, const std::string& bootScene, int level) {
  // Heard before the boot scene is loaded, so that this listener comes before the transition
  // manager's: the level manager of each game scene knows it restarts before it is asked for its
  // level.
  world.Scenes().AddSceneLoaded([&world](Engine::Scene& scene, Engine::LoadSceneMode) {
    // Runs again on later scene loads, which is how a retry or the next level also starts at once;
    // scenes other than the game scene are left alone.
    const GameManager* game = world.FindObjectOfType<GameManager>();
    if (!game || scene.GetName() != game->gameSceneName) return;
    if (LevelManager* levels = world.FindObjectOfType<LevelManager>()) levels->RestartGame();
  });
  if (Engine::Status started = StartGame(world, bootScene); !started) return started;
  // The boot scene's managers are awake and not started: what they do before their first frame
  // is still to be chosen.
  if (LifeCycleManager* life = Managers::Of(world).Get<LifeCycleManager>()) {
    life->launchLogo = false;
    // With the logo off, the first scene is loaded from here. The listener has to be in place
    // before the manager raises Initialized, so it is added while the manager has not started.
    life->Initialized.AddListener([life] { life->LoadFirstScene(); });
  }
  if (GameManager* game = world.FindObjectOfType<GameManager>()) {
    game->bypassSavedLevel = true;
    game->forcedLevel = level;
  }
  return {};
}

Engine::Expected<Race> StartLevelAlone(Engine::World& world, const std::string& sceneFile) {
  const std::vector<RaceSession*> sessions = world.FindObjectsOfType<RaceSession>();
  if (sessions.size() != 1)
    return Engine::Error{sceneFile + ": a level has one live RaceSession, this one has " +
                         std::to_string(sessions.size())};
  RaceSession& session = *sessions.front();
  std::string problems;
  // Gathers every unset field before failing, so that one run shows the whole list.
  for (const std::string& field : session.MissingFields())
    problems += (problems.empty() ? "" : "\n") + sceneFile + ": '" + session.GetEntity().FileId() +
                "': RaceSession: the field '" + field + "' is not set";
  if (!problems.empty()) return Engine::Error{problems};
  session.StartRace();
  return Race(&session);
}

long long PlayingLevel(Engine::World& world) {
  // A level value of 0 is reported as level 1, which leaves 0 to mean that no level is known: no
  // game manager, or one without a current level.
  const GameManager* game = world.FindObjectOfType<GameManager>();
  return game && game->currentLevel ? game->currentLevel->value + 1LL : 0;
}

// An absent key reads as 0, so a fresh store gives level 1. Adding 1LL does the sum in long long,
// where the largest int plus one still fits.
long long SavedUnlockedLevel() { return Engine::SecurePreferences().GetInt(GameManager::LEVEL_SAVE_KEY, 0) + 1LL; }
