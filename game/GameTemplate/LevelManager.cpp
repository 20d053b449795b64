/*
 * Takes a level from loading its scene, through its start, to a single ending, raising an event at
 * each step. LoadLevel chooses the scene and either posts at once or waits for an additive load;
 * both ways meet in PostLevelLoaded, which opens the start menu or goes straight on to StartLevel.
 * LevelComplete and GameOver end the level, and the flags they share let only the first ending
 * count until LoadLevel or StartLevel clears them. The pending members describe the one load being
 * waited for, and StopWaiting resets them together.
 */
#include "game/GameTemplate/LevelManager.h"

#include <algorithm>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/storage/enciphered_preferences.h"
#include "game/Analytics/AnalyticsManager.h"
#include "game/GameTemplate/ReviewDate.h"

namespace Tarnwick::GameTemplate {

namespace {
using Analytics::AnalyticsManager;
}  // namespace

// Clearing the flag makes the once-per-session menu due again, so a session lasts as long as this
// manager.
void LevelManager::Awake() {
  menuShown.Reference.Require().value = false;
  storeReview = GetEntity().AddComponent<StoreReview>();
}

// The scene-loaded callback holds a plain pointer to this manager, so it must be removed before
// the manager goes.
void LevelManager::OnDestroy() { StopWaiting(); }

// Bounded below only. With 10 authored levels and currentLevel at 12, LoadLevel draws a scene from
// 0 to 9, while events and analytics still report 12.
int LevelManager::CurrentIndex() const { return std::max(currentLevel.Value(), 0); }

void LevelManager::LoadLevel() {
  levelLoaded = false;
  levelCompleted = false;
  isOver = false;
  if (currentLevel.Value() < 0)
    Engine::Log::Warning("LevelManager: currentLevel " + std::to_string(currentLevel.Value()) +
                             " is before the first level; the first level is loaded",
                         GetEntity().GetName());
  int index = CurrentIndex();
  const int count = static_cast<int>(availableLevels.size());
  // Past the authored levels (an infinite game) any authored one is played, drawn anew each load.
  if (index >= count) index = Engine::Random::Range(0, count);
  // Kept only for the error line, to name the setting that a failed scene came from.
  std::string field = "debugLevel";
  std::string sceneName = debugLevel;
  if (!debug) {
    field = "availableLevels[" + std::to_string(index) + "]";
    // With no authored levels the index drawn above points at nothing, so the name is left empty
    // and no scene is loaded.
    sceneName = count > 0 ? availableLevels[static_cast<size_t>(index)] : std::string();
  }
  // No scene to load counts as loaded. An earlier wait is dropped first, or its scene would post a
  // second time.
  if (sceneName.empty() || sceneName == "None") {
    StopWaiting();
    PostLevelLoaded();
    return;
  }
  // Its scene-loaded notification will post this load too.
  if (sceneName == pendingLevel_) return;
  // Gives up the wait for a different level, though not its load. If A is pending when B is asked
  // for, A's arrival fails the name check in OnLevelLoaded and its completion fails the operation
  // check in OnLevelLoadCompleted.
  StopWaiting();
  Engine::SceneManager& scenes = GetWorld().Scenes();
  if (scenes.GetSceneByName(sceneName)) {
    PostLevelLoaded();
    return;
  }
  // The name and the subscription have to be in place before the load starts, since OnLevelLoaded
  // compares against them.
  pendingLevel_ = sceneName;
  pendingField_ = std::move(field);
  sceneLoaded_ =
      scenes.AddSceneLoaded([this](Engine::Scene& scene, Engine::LoadSceneMode mode) { OnLevelLoaded(scene, mode); });
  pendingLoad_ = scenes.LoadSceneAsync(sceneName, Engine::LoadSceneMode::Additive);
  // StopWaiting does not remove this callback, so it holds a reference that is checked for a
  // manager already gone.
  pendingLoad_->OnCompleted([self = Engine::Ref<LevelManager>(this)](Engine::AsyncOperation& operation) {
    if (LevelManager* manager = self.Get()) manager->OnLevelLoadCompleted(operation);
  });
}

void LevelManager::OnLevelLoaded(Engine::Scene& scene, Engine::LoadSceneMode) {
  // Screens opened by LoadScreen are additive loads too, so scenes other than the awaited one are
  // passed over.
  if (scene.GetName() != pendingLevel_) return;
  // Reset before posting, so that a LevelLoaded listener that asks for another level does not have
  // its new wait wiped.
  StopWaiting();
  PostLevelLoaded();
}

void LevelManager::OnLevelLoadCompleted(const Engine::AsyncOperation& operation) {
  // A success has posted already, from the scene-loaded notification that comes before it.
  if (&operation != pendingLoad_.get() || operation.GetError().empty()) return;
  // Logged before StopWaiting clears the two names used in the message.
  Engine::Log::Error("LevelManager: " + pendingField_ + ": the level scene '" + pendingLevel_ +
                         "' could not be loaded, so the level does not start: " + operation.GetError(),
                     GetEntity().GetName());
  StopWaiting();
}

void LevelManager::StopWaiting() {
  // Zero means no subscription, which makes a call with nothing pending harmless.
  if (sceneLoaded_ != 0) GetWorld().Scenes().RemoveSceneLoaded(std::exchange(sceneLoaded_, 0));
  pendingLevel_.clear();
  pendingField_.clear();
  pendingLoad_.reset();
}

void LevelManager::PostLevelLoaded() {
  if (!levelLoaded) LevelLoaded.Raise();
  if (HasToShowMainMenu()) {
    menuShown.Reference.Require().value = true;
    LoadScreen(startSceneName);
  } else {
    // Starting the first level without the menu also counts as having shown it. With
    // showMenuOncePerSession on, the next level then skips the menu as well.
    if (CurrentIndex() == 0) menuShown.Reference.Require().value = true;
    StartLevel();
  }
  // The restart exemption serves one load only, and is cleared after HasToShowMainMenu has read
  // it.
  isRestarting = false;
  levelLoaded = true;
}

// The exemptions are tried in turn, and the menu is shown when none applies. The first-launch one
// needs a level-based game at index 0, so at index 1 showMenuOnFirstLaunch no longer matters.
bool LevelManager::HasToShowMainMenu() const {
  if (isRestarting) return false;
  if (showMenuOncePerSession.Value() && menuShown.Value()) return false;
  if (isLevelBased.Value() && CurrentIndex() == 0 && !showMenuOnFirstLaunch.Value()) return false;
  return true;
}

void LevelManager::CloseUIScenes() {
  Engine::SceneManager& scenes = GetWorld().Scenes();
  // A screen that is not open has nothing to close.
  for (const std::string* sceneName : {&startSceneName, &gameOverSceneName})
    if (scenes.GetSceneByName(*sceneName)) scenes.UnloadSceneAsync(*sceneName);
}

void LevelManager::LoadScreen(const std::string& sceneName) {
  GetWorld().Scenes().LoadSceneAsync(sceneName, Engine::LoadSceneMode::Additive);
}

void LevelManager::StartLevel() {
  // Cleared here as well as in LoadLevel, so that a level started again without a new load can end
  // again.
  isOver = false;
  levelCompleted = false;
  CloseUIScenes();
  LevelStarted.Raise(CurrentIndex());
  AnalyticsManager::RecordEvent(AnalyticsManager::EventType::LevelStart, std::to_string(CurrentIndex()));
}

void LevelManager::LevelComplete() {
  if (isOver) return;
  levelCompleted = true;
  // Set before the events, so that a listener calling LevelComplete or GameOver in response is
  // ignored.
  isOver = true;
  LevelOver.Raise();
  LevelCompleted.Raise();
  AnalyticsManager::RecordEvent(AnalyticsManager::EventType::LevelComplete, std::to_string(CurrentIndex()));
  LoadScreen(levelCompletedSceneName);
  RequestReview();
  // Raised last, because a listener may move the current level on, and the analytics record and
  // the review check above need the index of the level just completed.
  NewLevelUnlocked.Raise();
}

void LevelManager::GameOver() {
  if (isOver || levelCompleted) return;
  isOver = true;
  LevelOver.Raise();
  LevelFailed.Raise();
  AnalyticsManager::RecordEvent(AnalyticsManager::EventType::GameOver, std::to_string(CurrentIndex()));
  LoadScreen(gameOverSceneName);
}

void LevelManager::RequestReview() {
  Engine::EncipheredPreferences& preferences = Engine::SecurePreferences();
  // Only this manager writes the key; anything unreadable there counts as the default date.
  const ReviewDate last =
      ParseReviewDate(preferences.GetString(LAST_REVIEW_REQUEST_DATE_KEY, DEFAULT_REVIEW_REQUEST_DATE))
          .value_or(ReviewDate{});
  const ReviewDate now = LocalNow();
  if (!ShouldRequestReview(CurrentIndex(), minLevelBeforeAskingForReview.Value(), SecondsBetween(last, now),
                           minTimeBetweenReviewRequest.Value()))
    return;
  // The date is stored before the request is made. A failed save is only logged: the review is
  // still requested, and later checks go by whatever date the store then returns.
  if (Engine::Status saved = preferences.SetString(LAST_REVIEW_REQUEST_DATE_KEY, FormatReviewDate(now)); !saved)
    Engine::Log::Error("LevelManager: the review request date was not saved: " + saved.error().message,
                       GetEntity().GetName());
  storeReview->RequestStoreReview();
}

}  // namespace Tarnwick::GameTemplate

ENGINE_REFLECT(Tarnwick::GameTemplate::LevelManager, Engine::Component) {
  using Tarnwick::GameTemplate::LevelManager;
  type.Field("startSceneName", &LevelManager::startSceneName);
  type.Field("levelCompletedSceneName", &LevelManager::levelCompletedSceneName);
  type.Field("gameOverSceneName", &LevelManager::gameOverSceneName);
  type.Field("isLevelBased", &LevelManager::isLevelBased);
  type.Field("showMenuOnFirstLaunch", &LevelManager::showMenuOnFirstLaunch);
  type.Field("showMenuOncePerSession", &LevelManager::showMenuOncePerSession);
  type.Field("availableLevels", &LevelManager::availableLevels);
  type.Field("debug", &LevelManager::debug);
  type.Field("debugLevel", &LevelManager::debugLevel);
  type.Field("currentLevel", &LevelManager::currentLevel);
  type.Field("menuShown", &LevelManager::menuShown);
  type.Field("minLevelBeforeAskingForReview", &LevelManager::minLevelBeforeAskingForReview);
  type.Field("minTimeBetweenReviewRequest", &LevelManager::minTimeBetweenReviewRequest);
  type.Field("LevelLoaded", &LevelManager::LevelLoaded);
  type.Field("LevelStarted", &LevelManager::LevelStarted);
  type.Field("LevelOver", &LevelManager::LevelOver);
  type.Field("LevelCompleted", &LevelManager::LevelCompleted);
  type.Field("NewLevelUnlocked", &LevelManager::NewLevelUnlocked);
  type.Field("LevelFailed", &LevelManager::LevelFailed);
  // Methods are found by these strings, so renaming a member must leave its string as it is for
  // existing bindings to hold.
  type.Method("LoadLevel", &LevelManager::LoadLevel);
  type.Method("StartLevel", &LevelManager::StartLevel);
  type.Method("LevelComplete", &LevelManager::LevelComplete);
  type.Method("GameOver", &LevelManager::GameOver);
  type.Method("RestartLevel", &LevelManager::RestartLevel);
  type.Method("RestartGame", &LevelManager::RestartGame);
}
