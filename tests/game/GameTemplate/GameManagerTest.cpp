// Saved progress: what the game manager reads at start-up, what an unlock saves, and how it opens
// the game scene.

#include <gmock/gmock.h>

#include <cerrno>
#include <climits>
#include <optional>

#include "engine/core/entity.h"
#include "engine/core/scene_manager.h"
#include "engine/storage/enciphered_preferences.h"
#include "engine/storage/preferences.h"
#include "game/GameTemplate/GameManager.h"
#include "tests/game/GameTemplate/game_template_test_context.h"
#include "tests/support/scoped_write_faults.h"

namespace Tarnwick::GameTemplate::Testing {
namespace {

using ::testing::ElementsAre;

// The defaults describe a level-based game capped at 4 with nothing saved, so a case names only
// what differs. Saved levels and the cap are indices from 0, while `forcedLevel` counts from 1:
// forced level 3 plays index 2.
struct Progress {
  std::optional<int> saved;  // nothing: a first launch
  bool levelBased = true;
  bool infinite = false;
  int maxLevel = 4;
  bool bypass = false;
  int forcedLevel = 0;
};

struct GameManagerTest : GameTemplateTestContext {
  /// Loads the boot scene over `progress` and runs the manager's first frame.
  GameManager& Boot(const Progress& progress) {
    // The save has to be in the store before the manager's first frame, which reads it. With
    // `saved` empty nothing is written, so the key stays absent instead of holding 0.
    if (progress.saved) {
      EXPECT_TRUE(Engine::SecurePreferences().SetInt("current_level", *progress.saved).has_value());
    }
    EXPECT_TRUE(world().Scenes().LoadScene("tl_boot").has_value());
    GameManager& manager = *world().FindObjectOfType<GameManager>();
    // These replace what the boot scene set. They go in between the load and the first step,
    // because the manager applies the cap and the forced level in that frame.
    manager.isLevelBased.Constant = progress.levelBased;
    manager.isInfinite.Constant = progress.infinite;
    manager.maxLevel.Constant = progress.maxLevel;
    manager.bypassSavedLevel = progress.bypass;
    manager.forcedLevel = progress.forcedLevel;
    Step(1);
    return manager;
  }
  static int Current(const GameManager& manager) { return manager.currentLevel->value; }
  static int Unlocked(const GameManager& manager) { return manager.maxUnlockedLevel->value; }
  static std::optional<int> Stored() {
    // A missing key and a saved 0 must stay apart: a first launch expects nothing stored, while an
    // unlock in a game that is not level-based expects a stored 0.
    if (!Engine::SecurePreferences().HasKey("current_level")) return std::nullopt;
    return Engine::SecurePreferences().GetInt("current_level");
  }
};

TEST_F(GameManagerTest, StartUpPlaysTheSavedLevelWithinTheCapOrTheForcedOne) {
  struct Case {
    const char* name;
    Progress progress;
    // The two differ only when a level is forced: with 1 saved and level 3 forced, index 2 is
    // played while the highest unlocked stays 1.
    int current, unlocked;
    std::optional<int> stored;
    bool warns;
  };
  const Case cases[] = {
      {"a first launch plays the first level", {}, 0, 0, std::nullopt, false},
      {"a saved level is played", {.saved = 3}, 3, 3, 3, false},
      {"a saved level above the cap loads as the cap; the store keeps it", {.saved = 7}, 4, 4, 7, false},
      {"an infinite game has no cap", {.saved = 7, .infinite = true}, 7, 7, 7, false},
      {"a game not level-based has no cap", {.saved = 7, .levelBased = false}, 7, 7, 7, false},
      {"forced level 3 plays index 2 and leaves the save",
       {.saved = 1, .bypass = true, .forcedLevel = 3},
       2,
       1,
       1,
       false},
      {"forced level 0 plays the first level, with a warning",
       {.saved = 2, .bypass = true, .forcedLevel = 0},
       0,
       2,
       2,
       true},
      {"a forced level is ignored without the bypass", {.saved = 2, .forcedLevel = 4}, 2, 2, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases share one test body, so each needs a store of its own: a case without a saved level
    // writes none and would read the one left by the case before.
    FreshDevice();
    const GameManager& manager = Boot(c.progress);
    EXPECT_EQ(Current(manager), c.current);
    EXPECT_EQ(Unlocked(manager), c.unlocked);
    EXPECT_EQ(Stored(), c.stored);
    // Comparing with `c.warns` also fails a case that warns when it should be silent.
    EXPECT_EQ(log_.Contains(Engine::LogLevel::Warning, "forcedLevel 0 is below the first level"), c.warns);
    EXPECT_THAT(InfoLines("Record event"), ElementsAre("Record event game_start, value: "));
  }
}

TEST_F(GameManagerTest, UnlockingRaisesTheProgressOnlyPastTheLevelReachedAndAlwaysSaves) {
  struct Case {
    const char* name;
    Progress progress;
    std::optional<int> played;  // the level played before winning; nothing: the one started with
    int unlocked;
    std::optional<int> stored;
  };
  // The level after the one played counts only if it is higher than the progress, and the cap
  // limits it. With 3 saved and level 1 played, 2 is below 3, so 3 stays; with 4 saved, 5 is cut
  // to 4 unless the game is infinite. INT_MAX stays put, as adding one would overflow.
  const Case cases[] = {
      {"winning the highest level unlocks the next", {.saved = 2}, std::nullopt, 3, 3},
      {"winning an earlier level unlocks nothing more", {.saved = 3}, 1, 3, 3},
      {"winning past the saved level unlocks the one after it", {.saved = 1, .infinite = true}, 5, 6, 6},
      {"at the cap the cap stays and is written", {.saved = 4}, std::nullopt, 4, 4},
      {"a saved level above the cap is rewritten as the cap", {.saved = 9}, std::nullopt, 4, 4},
      {"an infinite game passes the cap", {.saved = 4, .infinite = true}, std::nullopt, 5, 5},
      {"the last int has no level after it", {.saved = INT_MAX, .infinite = true}, std::nullopt, INT_MAX, INT_MAX},
      {"a game not level-based rewrites what it read", {.levelBased = false}, std::nullopt, 0, 0},
      {"after a forced level the progress goes on from the save",
       {.saved = 0, .bypass = true, .forcedLevel = 3},
       std::nullopt,
       1,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshDevice();
    GameManager& manager = Boot(c.progress);
    // Read before the unlock, since a game that is not level-based must leave the current level as
    // it was.
    const int before = Current(manager);
    if (c.played) manager.currentLevel->value = *c.played;
    manager.UnlockNextLevel();
    EXPECT_EQ(Unlocked(manager), c.unlocked);
    // A level-based game moves on to the highest unlocked level, not to the one after the level
    // played: winning level 1 with 3 unlocked leads to 3.
    EXPECT_EQ(Current(manager), c.progress.levelBased ? c.unlocked : before);
    EXPECT_EQ(Stored(), c.stored);
  }
}

TEST_F(GameManagerTest, AnUnlockThatCannotBeSavedIsLoggedAndTheGameGoesOnWithIt) {
  GameManager& manager = Boot({.saved = 2});
  {
    // The write faults last only to the end of this block, and the log is cleared inside it, so
    // the error found below comes from the unlock.
    const Engine::Testing::ScopedWriteFaults fullDisk(Engine::DevicePreferences().File(),
                                                      {.failAt = Engine::WriteFaults::Step::Create, .error = ENOSPC});
    log_.Clear();
    EXPECT_NO_THROW(manager.UnlockNextLevel()) << "a full disk is no fault of the level data";
  }
  // Memory and store now disagree on purpose: play continues at 3 while the store still holds 2.
  EXPECT_EQ(Unlocked(manager), 3);
  EXPECT_EQ(Current(manager), 3);
  EXPECT_EQ(Stored(), 2) << "the store keeps what it held";
  EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "GameManager: the highest unlocked level 3 was not saved"));
}

TEST_F(GameManagerTest, TheSavedLevelIsReadAfterTheReseterWipesTheStore) {
  ASSERT_TRUE(Engine::SecurePreferences().SetInt("current_level", 3).has_value());
  ASSERT_TRUE(world().Scenes().LoadScene("tl_boot_reset").has_value());
  Step(1);
  const GameManager& manager = *world().FindObjectOfType<GameManager>();
  // The wipe is asserted first, as the zeros below prove the order only if it happened. A manager
  // reading before the reseter would show the 3 written above.
  ASSERT_EQ(Engine::SecurePreferences().GetInt("reset_version", -1), 5) << "the reseter wiped the store";
  EXPECT_EQ(Unlocked(manager), 0);
  EXPECT_EQ(Current(manager), 0);
}

TEST_F(GameManagerTest, LoadLevelLogsTheIndexAndOpensTheGameSceneBehindATransition) {
  GameManager& manager = Boot({.saved = 1});
  log_.Clear();
  // Index 3 differs from the saved 1, so a load that wrote its index to the store would show in
  // the last check.
  manager.LoadLevel(3);
  EXPECT_THAT(InfoLines("Loading level"), ElementsAre("Loading level 3"));
  ASSERT_GE(StepUntil([&] { return IsLoaded("tl_level_a"); }), 0);
  EXPECT_FALSE(IsLoaded("tl_boot")) << "the game scene replaces the loaded scenes";
  EXPECT_EQ(Engine::SecurePreferences().GetInt("current_level"), 1) << "a chosen level is not saved";
}

TEST_F(GameManagerTest, AGameSceneLeftAtNoneIsAnErrorAndOpensNothing) {
  GameManager& manager = Boot({});
  manager.gameSceneName = "None";
  log_.Clear();
  manager.LoadLevel();
  EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error,
                            "gameSceneName property has not been properly set. It still has its default value."));
  EXPECT_TRUE(InfoLines("Loading level").empty());
  // A scene opens only some frames after it is asked for, so a load started by mistake needs time
  // to show. The scene count also catches one added beside the boot scene.
  Step(120);
  EXPECT_TRUE(IsLoaded("tl_boot"));
  EXPECT_EQ(world().Scenes().SceneCount(), 1u);
}

}  // namespace
}  // namespace Tarnwick::GameTemplate::Testing
