#pragma once

#include <string>
#include <string_view>

#include "engine/base/expected.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/SharedData/References/BoolReference.h"
#include "game/SharedData/References/IntReference.h"
#include "game/SharedData/Variables/IntVariable.h"

namespace Tarnwick::GameTemplate {

/// The player's progress through the levels, published in two int variables: `currentLevel` (the
/// level to play, zero-based) and `maxUnlockedLevel` (the highest unlocked one, the value saved in
/// the enciphered store under LEVEL_SAVE_KEY). Runs after the preferences reseter, so that a wipe
/// it decides happens before the saved level is read.
class GameManager : public Engine::Component {
 public:
  /// Despite its name, the key holds the highest unlocked level, not the level being played.
  static constexpr std::string_view LEVEL_SAVE_KEY = "current_level";

  /// "None" is what the scene picker leaves when no scene is chosen.
  std::string gameSceneName = "game";
  SharedData::References::BoolReference isLevelBased;
  SharedData::References::BoolReference isInfinite;
  /// The highest index that can be unlocked when level-based and not infinite.
  SharedData::References::IntReference maxLevel;
  Engine::Ref<SharedData::Variables::IntVariable> currentLevel;
  Engine::Ref<SharedData::Variables::IntVariable> maxUnlockedLevel;
  /// Plays `forcedLevel` (one-based) instead of the saved level, leaving the save alone.
  bool bypassSavedLevel = false;
  int forcedLevel = 0;

  /// Logs "Loading level <currentLevel>" and opens `gameSceneName` through the scene transition
  /// manager's default transition; with "None" it logs an error and opens nothing.
  void LoadLevel();
  /// Plays `level` (zero-based) without changing the saved progress.
  void LoadLevel(int level);
  /// Raises the highest unlocked level to the larger of itself and the current level + 1
  /// (capped at `maxLevel` unless infinite), makes it current and saves it; a game that is not
  /// level-based rewrites the saved value unchanged. When the save fails, the error is logged, the
  /// store keeps its previous value and the game goes on with the new one.
  void UnlockNextLevel();

  /// Reads the saved progress and records "game_start", once, before the first frame.
  void Start() override;

 private:
  void Init();
  void Load();
  /// Writes `maxUnlockedLevel` under LEVEL_SAVE_KEY; the store's error when it cannot.
  Engine::Status Save();
  bool IsCapped() const { return isLevelBased.Value() && !isInfinite.Value(); }
};

}  // namespace Tarnwick::GameTemplate
