#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/core/component.h"
#include "engine/core/inspector_event.h"
#include "engine/core/listeners.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "game/GameTemplate/StoreReview.h"
#include "game/SharedData/References/BoolReference.h"
#include "game/SharedData/References/IntReference.h"

namespace Tarnwick::GameTemplate {

/// The life of one level inside the game scene: loads the current level's scene beside it, shows
/// the start screen or starts the level at once, and ends the level once, as won or lost, opening
/// the matching result screen. Levels and the three screens are scenes loaded additively.
///
/// One level load is pending at a time: the manager waits for the scene-loaded notification of
/// that scene's name only (a screen that loads first does not start the level) and for the load's
/// result, so a refused load is logged and waited on no more.
class LevelManager : public Engine::Component {
 public:
  using LevelEvent = Engine::InspectorEvent<int>;

  static constexpr std::string_view LAST_REVIEW_REQUEST_DATE_KEY = "last_review_request_date";
  /// What the review date reads as before any request, and when what is stored cannot be parsed.
  static constexpr std::string_view DEFAULT_REVIEW_REQUEST_DATE = "01/01/2000";

  std::string startSceneName = "ui_level_start";
  std::string levelCompletedSceneName = "ui_level_complete";
  std::string gameOverSceneName = "ui_game_over";
  SharedData::References::BoolReference isLevelBased;
  SharedData::References::BoolReference showMenuOnFirstLaunch;
  SharedData::References::BoolReference showMenuOncePerSession;
  /// The level scenes in play order: entry i is level index i.
  std::vector<std::string> availableLevels;
  bool debug = false;
  std::string debugLevel;
  SharedData::References::IntReference currentLevel;
  /// Must name a bool variable: the manager writes it.
  SharedData::References::BoolReference menuShown;
  SharedData::References::IntReference minLevelBeforeAskingForReview;
  /// Minimum time between two review requests in seconds.
  SharedData::References::IntReference minTimeBetweenReviewRequest;
  Engine::InspectorEvent<> LevelLoaded;
  LevelEvent LevelStarted;
  Engine::InspectorEvent<> LevelOver;
  Engine::InspectorEvent<> LevelCompleted;
  Engine::InspectorEvent<> NewLevelUnlocked;
  Engine::InspectorEvent<> LevelFailed;

  bool levelLoaded = false;
  bool levelCompleted = false;
  bool isRestarting = false;
  bool isOver = false;
  Engine::Ref<StoreReview> storeReview;

  /// Loads the scene of the current level index (past the list: a listed level drawn at random on
  /// every call; below 0: the first, with a warning), or posts at once when there is none to load
  /// or it is loaded already.
  void LoadLevel();
  /// Closes the start and game-over screens, raises LevelStarted and records "level_start".
  void StartLevel();
  /// The first ending wins; later ones, of either kind, are ignored.
  void LevelComplete();
  void GameOver();
  void RestartLevel() { LoadLevel(); }
  /// The next level load starts the level at once, without the start screen.
  void RestartGame() { isRestarting = true; }

  /// The level scene whose load is pending; empty when none is.
  const std::string& PendingLevel() const { return pendingLevel_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnLevelLoaded(Engine::Scene& scene, Engine::LoadSceneMode mode);
  void OnLevelLoadCompleted(const Engine::AsyncOperation& operation);
  void PostLevelLoaded();
  bool HasToShowMainMenu() const;
  void CloseUIScenes();
  void RequestReview();
  void StopWaiting();
  int CurrentIndex() const;
  void LoadScreen(const std::string& sceneName);

  std::string pendingLevel_;
  // The field that named the pending scene, for the message when its load is refused.
  std::string pendingField_;
  std::shared_ptr<Engine::AsyncOperation> pendingLoad_;
  Engine::ListenerId sceneLoaded_ = 0;
};

}  // namespace Tarnwick::GameTemplate
