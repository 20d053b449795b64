#include "game/GameTemplate/GameManager.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/base/log.h"
#include "engine/core/entity.h"
#include "engine/core/errors.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/storage/enciphered_preferences.h"
#include "game/Analytics/AnalyticsManager.h"
#include "game/CommonTools/Managers.h"
#include "game/CommonTools/PreferencesReseter.h"
#include "game/CommonTools/Utils/ExecuteAfterAttribute.h"
#include "game/SceneManager/Transitions/SceneTransitionManager.h"

namespace Tarnwick::GameTemplate {

void GameManager::Start() { Init(); }

void GameManager::Init() {
  Load();
  if (IsCapped()) maxUnlockedLevel->value = std::min(maxUnlockedLevel->value, maxLevel.Value());
  currentLevel->value = maxUnlockedLevel->value;
  if (bypassSavedLevel) {
    // forcedLevel is one-based; below 1 it would name an index before the level list.
    if (forcedLevel < 1)
      Engine::Log::Warning("GameManager: forcedLevel " + std::to_string(forcedLevel) +
                               " is below the first level (1); level 1 is played",
                           GetEntity().GetName());
    currentLevel->value = std::max(forcedLevel, 1) - 1;
  }
  Analytics::AnalyticsManager::RecordEvent(Analytics::AnalyticsManager::EventType::GameStart, std::nullopt);
}

void GameManager::Load() { maxUnlockedLevel->value = Engine::SecurePreferences().GetInt(LEVEL_SAVE_KEY, 0); }

Engine::Status GameManager::Save() {
  return Engine::SecurePreferences().SetInt(LEVEL_SAVE_KEY, maxUnlockedLevel->value);
}

void GameManager::LoadLevel() {
  if (gameSceneName == "None") {
    Engine::Log::Error("gameSceneName property has not been properly set. It still has its default value.",
                       GetEntity().GetName());
    return;
  }
  Engine::Log::Info("Loading level " + std::to_string(currentLevel->value), GetEntity().GetName());
  auto* transitions = CommonTools::Managers::Of(GetWorld()).Get<SceneManager::Transitions::SceneTransitionManager>();
  if (!transitions)
    throw Engine::AuthoringError("no SceneTransitionManager is loaded to open the gameSceneName '" + gameSceneName +
                                 "'");
  transitions->LaunchTransitionTo(gameSceneName);
}

void GameManager::LoadLevel(int level) {
  currentLevel->value = level;
  LoadLevel();
}

void GameManager::UnlockNextLevel() {
  if (isLevelBased.Value()) {
    // Winning a replayed earlier level must not unlock past the level reached, so the played
    // level only counts when it is beyond the saved progress. A forced level is an editor's test
    // and does not count: the progress goes on from the saved one.
    const int played = bypassSavedLevel ? maxUnlockedLevel->value : currentLevel->value;
    // The last int has no level after it.
    const int next = played < std::numeric_limits<int>::max() ? played + 1 : played;
    int unlocked = std::max(maxUnlockedLevel->value, next);
    if (IsCapped()) unlocked = std::min(unlocked, maxLevel.Value());
    maxUnlockedLevel->value = unlocked;
    currentLevel->value = unlocked;
  }
  // A full or failing disk is no fault of the level data: the game goes on with the progress in
  // memory, and the store keeps what it held.
  if (Engine::Status saved = Save(); !saved)
    Engine::Log::Error("GameManager: the highest unlocked level " + std::to_string(maxUnlockedLevel->value) +
                           " was not saved: " + saved.error().message,
                       GetEntity().GetName());
}

}  // namespace Tarnwick::GameTemplate

ENGINE_REFLECT(Tarnwick::GameTemplate::GameManager, Engine::Component) {
  using Tarnwick::GameTemplate::GameManager;
  Tarnwick::Utils::ExecuteAfterAttribute::Of<Tarnwick::CommonTools::PreferencesReseter>().ApplyTo(type);
  type.Field("gameSceneName", &GameManager::gameSceneName);
  type.Field("isLevelBased", &GameManager::isLevelBased);
  type.Field("isInfinite", &GameManager::isInfinite);
  type.Field("maxLevel", &GameManager::maxLevel);
  type.Field("currentLevel", &GameManager::currentLevel);
  type.Field("maxUnlockedLevel", &GameManager::maxUnlockedLevel);
  type.Field("bypassSavedLevel", &GameManager::bypassSavedLevel);
  type.Field("forcedLevel", &GameManager::forcedLevel);
  type.Method("LoadLevel", static_cast<void (GameManager::*)()>(&GameManager::LoadLevel));
  // Methods are found by name alone, so the form with a level index takes a name of its own.
  type.Method("LoadLevelIndex", static_cast<void (GameManager::*)(int)>(&GameManager::LoadLevel));
  type.Method("UnlockNextLevel", &GameManager::UnlockNextLevel);
}
