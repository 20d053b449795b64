// The life of a level: which scene a load opens, when the level starts, how it ends, and when a
// store review is asked for.

#include <gmock/gmock.h>

#include <clocale>
#include <ctime>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/core/scene_manager.h"
#include "engine/storage/enciphered_preferences.h"
#include "game/GameTemplate/LevelManager.h"
#include "game/GameTemplate/ReviewDate.h"
#include "game/SharedData/Variables/BoolVariable.h"
#include "game/SharedData/Variables/IntVariable.h"
#include "tests/game/GameTemplate/game_template_test_context.h"

namespace Tarnwick::GameTemplate::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives a real LevelManager in the tl_game scene and judges it from outside: by the order of its
// events, by the scene and analytics lines in the log, and by its public state. A typical test
// sets the level index, calls RestartGame() so that the next load starts without the start screen,
// and steps frames until the load settles. Settings on the manager have to follow OpenGame(),
// which replaces the manager and empties the events and the log. The last tests cover the stored
// review date, first through the manager and then on its own.
struct LevelManagerTest : GameTemplateTestContext {
  void SetUp() override { OpenGame(); }

  /// Loads the game scene (a new level manager) and listens to its six events.
  void OpenGame() {
    ASSERT_TRUE(world().Scenes().LoadScene("tl_game").has_value());
    manager = world().FindObjectOfType<LevelManager>();
    ASSERT_NE(manager, nullptr);
    events.clear();
    manager->LevelLoaded.AddListener([this] { events.push_back("LevelLoaded"); });
    manager->LevelStarted.AddListener([this](int level) {
      events.push_back("LevelStarted " + std::to_string(level));
      // Sampled inside the event: once the test looks, the scene may have arrived even if the
      // level had started too early.
      startedWithLevelScene.push_back(IsLoaded("tl_level_a") || IsLoaded("tl_level_b"));
    });
    manager->LevelOver.AddListener([this] { events.push_back("LevelOver"); });
    manager->LevelCompleted.AddListener([this] { events.push_back("LevelCompleted"); });
    manager->NewLevelUnlocked.AddListener([this] { events.push_back("NewLevelUnlocked"); });
    manager->LevelFailed.AddListener([this] { events.push_back("LevelFailed"); });
    // Cleared after the scene load, so the line for tl_game itself is gone and Loaded() holds only
    // what came later.
    log_.Clear();
  }
  /// A load until the level is ready and no load of it is pending, then the frames the screens
  /// it opened take to load.
  void Load() {
    manager->LoadLevel();
    // Both halves count: a refused load empties PendingLevel() too but leaves levelLoaded false,
    // and the empty PendingLevel() makes sure that no level scene is still on its way.
    ASSERT_GE(StepUntil([&] { return manager->levelLoaded && manager->PendingLevel().empty(); }), 0);
    Step(3);
  }
  // Returns a reference into the variable the manager reads, so assigning to it sets the index for
  // the next load.
  int& Current() { return manager->currentLevel.Reference->value; }
  bool& Variable(const SharedData::References::BoolReference& reference) { return reference.Reference->value; }
  // Lists scenes in order of arrival since the log was last cleared. Unloading a scene does not
  // take its line away.
  std::vector<std::string> Loaded() const { return InfoLines("Scene loaded: "); }

  LevelManager* manager = nullptr;
  std::vector<std::string> events;
  std::vector<bool> startedWithLevelScene;
};

TEST_F(LevelManagerTest, CreationClearsMenuShownAndAddsAStoreReview) {
  // Set through the old manager and read back through the new one, so the check is that creation
  // resets the flag.
  Variable(manager->menuShown) = true;
  OpenGame();
  EXPECT_FALSE(Variable(manager->menuShown));
  ASSERT_NE(manager->storeReview.Get(), nullptr);
  EXPECT_EQ(&manager->storeReview->GetEntity(), &manager->GetEntity());
}

// The list holds two levels, indices 0 and 1, so index 5 has no level of its own and one is drawn.
// Sixteen loads make a string such as "abba": equal strings for equal seeds show that the seed
// decides, and both letters in it show that the draw is repeated and not kept from the first load.
TEST_F(LevelManagerTest, AnIndexPastTheListPlaysAListedLevelDrawnAnewAtEachLoadAsTheSeedSays) {
  Current() = 5;
  const auto draws = [&](uint32_t seed) {
    Engine::Random::InitState(seed);
    std::string drawn;
    for (int load = 0; load < 16; ++load) {
      // Needed in each round, because a restart skips the start screen for one load only.
      manager->RestartGame();
      Load();
      const bool a = IsLoaded("tl_level_a");
      EXPECT_NE(a, IsLoaded("tl_level_b")) << "one level is loaded";
      drawn += a ? 'a' : 'b';
      // Without this, a draw of a and then b would leave both scenes loaded and the check above
      // would fail.
      world().Scenes().UnloadScene(a ? "tl_level_a" : "tl_level_b");
    }
    return drawn;
  };
  const std::string first = draws(7);
  EXPECT_EQ(draws(7), first) << "the same seed draws the same levels";
  EXPECT_NE(first.find('a'), std::string::npos) << first;
  EXPECT_NE(first.find('b'), std::string::npos) << first;
  EXPECT_EQ(events.back(), "LevelStarted 5") << "the index itself is what the level reports";
  EXPECT_EQ(Current(), 5);
}

// With no scene to wait for, LoadLevel() raises both events before it returns. The debug cases
// list tl_level_a as well, so they also show that an unset debug level does not fall back to the
// list.
TEST_F(LevelManagerTest, WithNothingToLoadTheLevelIsReadyAtOnce) {
  struct Case {
    const char* name;
    std::vector<std::string> levels;
    bool debug;
    std::string debugLevel;
  };
  const Case cases[] = {
      {"an empty level list", {}, false, ""},
      {"a debug level left at None", {"tl_level_a"}, true, "None"},
      {"a debug level left empty", {"tl_level_a"}, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenGame();
    manager->availableLevels = c.levels;
    manager->debug = c.debug;
    manager->debugLevel = c.debugLevel;
    manager->RestartGame();
    manager->LoadLevel();
    EXPECT_THAT(events, ElementsAre("LevelLoaded", "LevelStarted 0")) << "before any frame";
    EXPECT_TRUE(manager->levelLoaded);
    // Gives a load that was wrongly asked for the frames to show up in the log.
    Step(5);
    EXPECT_THAT(Loaded(), IsEmpty());
  }
}

// Index 0 would play tl_level_a from the list; debug mode loads tl_level_b instead, while
// LevelStarted still reports index 0.
TEST_F(LevelManagerTest, TheDebugLevelIsPlayedWhateverTheIndex) {
  manager->debug = true;
  manager->debugLevel = "tl_level_b";
  Current() = 0;
  manager->RestartGame();
  Load();
  EXPECT_THAT(Loaded(), ElementsAre("Scene loaded: tl_level_b (additive)"));
  EXPECT_THAT(events, ElementsAre("LevelLoaded", "LevelStarted 0"));
}

// A negative index is reported as 0, the level really played, unlike an index past the end, which
// is reported unchanged.
TEST_F(LevelManagerTest, ANegativeIndexPlaysTheFirstLevelWithAWarning) {
  Current() = -1;
  manager->RestartGame();
  Load();
  EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning, "currentLevel -1 is before the first level"));
  EXPECT_THAT(Loaded(), ElementsAre("Scene loaded: tl_level_a (additive)"));
  EXPECT_THAT(events, ElementsAre("LevelLoaded", "LevelStarted 0"));
}

// The level scene appears once in Loaded() although its events are raised twice. The second
// LevelStarted reports 0 again, so completing the level has not moved the index on.
TEST_F(LevelManagerTest, RestartingALoadedLevelRaisesItsEventsAgainWithoutReloadingIt) {
  Variable(manager->showMenuOnFirstLaunch) = false;
  Load();
  manager->LevelComplete();
  manager->RestartLevel();
  Step(3);
  EXPECT_THAT(Loaded(), ElementsAre("Scene loaded: tl_level_a (additive)", "Scene loaded: tl_complete (additive)"));
  EXPECT_THAT(events, ElementsAre("LevelLoaded", "LevelStarted 0", "LevelOver", "LevelCompleted", "NewLevelUnlocked",
                                  "LevelLoaded", "LevelStarted 0"));
  EXPECT_FALSE(manager->isOver) << "the restarted level can end again";
  manager->GameOver();
  EXPECT_EQ(events.back(), "LevelFailed");
}

// Level 0 stands for the first launch and level 1 for a later level of the same session. Both run
// on one manager, so what the first does to menuShown decides the second: with once per session
// set, level 0 shows the screen and level 1 starts at once.
TEST_F(LevelManagerTest, TheStartScreenComesBeforeALevelAsTheMenuSettingsSay) {
  struct Case {
    const char* name;
    bool onFirstLaunch, oncePerSession;
    bool screenBeforeFirst, screenBeforeSecond;
  };
  const Case cases[] = {
      {"before every level", true, false, true, true},
      {"once per session", true, true, true, false},
      {"not on first launch, then before the others", false, false, false, true},
      // Starting level 0 at once counts as the menu shown.
      {"not on first launch, and once per session", false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenGame();
    Variable(manager->showMenuOnFirstLaunch) = c.onFirstLaunch;
    Variable(manager->showMenuOncePerSession) = c.oncePerSession;
    for (const int level : {0, 1}) {
      SCOPED_TRACE(level);
      const bool screen = level == 0 ? c.screenBeforeFirst : c.screenBeforeSecond;
      events.clear();
      Current() = level;
      Load();
      EXPECT_EQ(IsLoaded("tl_start"), screen);
      // While the start screen is up the level is loaded but not started; LevelStarted waits for
      // StartLevel().
      if (screen) {
        EXPECT_THAT(events, ElementsAre("LevelLoaded"));
        EXPECT_TRUE(Variable(manager->menuShown));
        manager->StartLevel();
        Step(3);
        EXPECT_FALSE(IsLoaded("tl_start")) << "starting closes the start screen";
      }
      EXPECT_THAT(events, ElementsAre("LevelLoaded", "LevelStarted " + std::to_string(level)));
      manager->LevelComplete();
      Step(3);
      world().Scenes().UnloadScene("tl_complete");
    }
  }
  EXPECT_FALSE(log_.Contains(Engine::LogLevel::Error, "")) << "closing screens that are not open is no error";
}

// RestartGame() sets isRestarting, which lets the following load skip the start screen and is then
// cleared. The first RestartLevel() therefore starts at once, and the second, with no
// RestartGame() before it, opens tl_start again.
TEST_F(LevelManagerTest, RestartGameThenRestartLevelStartsAtOnceOnceOnly) {
  Load();
  ASSERT_TRUE(IsLoaded("tl_start"));
  manager->StartLevel();
  manager->GameOver();
  Step(3);
  ASSERT_TRUE(IsLoaded("tl_game_over"));
  log_.Clear();
  events.clear();
  manager->RestartGame();
  manager->RestartLevel();
  Step(3);
  EXPECT_THAT(events, ElementsAre("LevelLoaded", "LevelStarted 0"));
  EXPECT_FALSE(manager->isRestarting) << "the load cleared it";
  EXPECT_FALSE(IsLoaded("tl_game_over")) << "starting closes the game-over screen";
  EXPECT_THAT(Loaded(), IsEmpty());
  manager->RestartLevel();
  Step(3);
  EXPECT_THAT(Loaded(), ElementsAre("Scene loaded: tl_start (additive)")) << "the next restart shows it again";
}

// An ending raises LevelOver first and then its own events. In the case {true, false} the win
// raises three events, records level_complete and opens tl_complete; the loss after it adds no
// event, record or screen.
TEST_F(LevelManagerTest, TheFirstEndingWinsAndLaterOnesAreIgnored) {
  struct Case {
    const char* name;
    std::vector<bool> endings;  // true: LevelComplete, false: GameOver
    std::vector<std::string> events;
    std::string analytics;
    std::string screen;
  };
  const std::vector<std::string> won = {"LevelOver", "LevelCompleted", "NewLevelUnlocked"};
  const std::vector<std::string> lost = {"LevelOver", "LevelFailed"};
  const Case cases[] = {
      {"a win, then a loss", {true, false}, won, "Record event level_complete, value: 1", "tl_complete"},
      {"a win twice", {true, true}, won, "Record event level_complete, value: 1", "tl_complete"},
      {"a loss, then a win", {false, true}, lost, "Record event game_over, value: 1", "tl_game_over"},
      {"a loss twice", {false, false}, lost, "Record event game_over, value: 1", "tl_game_over"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenGame();
    Current() = 1;
    manager->RestartGame();
    Load();
    events.clear();
    // Drops the level scene's line and the level_start record, which would otherwise count among
    // the ending's.
    log_.Clear();
    // No frame passes between the two calls, so the second ending has to be turned away before the
    // first one's screen has had a frame to load.
    for (const bool win : c.endings) win ? manager->LevelComplete() : manager->GameOver();
    Step(3);
    EXPECT_EQ(events, c.events);
    EXPECT_THAT(InfoLines("Record event"), ElementsAre(c.analytics));
    EXPECT_THAT(Loaded(), ElementsAre("Scene loaded: " + c.screen + " (additive)"));
    EXPECT_TRUE(manager->isOver);
  }
}

// The recorded value is the index itself, counted from zero: 1 for the second level, not 2.
TEST_F(LevelManagerTest, StartingRecordsTheLevelStartWithTheIndex) {
  Current() = 1;
  manager->RestartGame();
  Load();
  EXPECT_THAT(InfoLines("Record event"), ElementsAre("Record event level_start, value: 1"));
}

// tl_complete is asked for first and arrives first. A manager that took any arriving scene for its
// level would start too early and leave false in startedWithLevelScene.
TEST_F(LevelManagerTest, AScreenThatLoadsFirstDoesNotStartTheLevel) {
  world().Scenes().LoadSceneAsync("tl_complete", Engine::LoadSceneMode::Additive);
  manager->RestartGame();
  Load();
  EXPECT_THAT(Loaded(), ElementsAre("Scene loaded: tl_complete (additive)", "Scene loaded: tl_level_a (additive)"));
  EXPECT_THAT(events, ElementsAre("LevelLoaded", "LevelStarted 0"));
  EXPECT_THAT(startedWithLevelScene, ElementsAre(true)) << "the level started once its scene was there";
}

// Three calls lead to two scene loads: the repeated request for tl_level_a adds none. tl_level_a
// still arrives after the index has changed, but only tl_level_b raises the events, so
// LevelStarted comes once, with 1.
TEST_F(LevelManagerTest, OneLoadIsPendingAtATime) {
  manager->RestartGame();
  manager->LoadLevel();
  manager->LoadLevel();  // the same scene: waits for the load already asked for
  Current() = 1;
  manager->RestartGame();
  manager->LoadLevel();  // another scene: the first one's arrival no longer starts anything
  EXPECT_EQ(manager->PendingLevel(), "tl_level_b");
  ASSERT_GE(StepUntil([&] { return manager->PendingLevel().empty(); }), 0);
  Step(3);
  EXPECT_THAT(Loaded(), ElementsAre("Scene loaded: tl_level_a (additive)", "Scene loaded: tl_level_b (additive)"));
  EXPECT_THAT(events, ElementsAre("LevelLoaded", "LevelStarted 1"));
}

TEST_F(LevelManagerTest, ARefusedLevelLoadIsLoggedAndNotWaitedOn) {
  for (const char* scene : {"tl_no_such_scene", "tl_broken"}) {
    SCOPED_TRACE(scene);
    OpenGame();
    Current() = 0;
    manager->availableLevels = {scene, "tl_level_b"};
    manager->RestartGame();
    manager->LoadLevel();
    // Load() would not do here: it also waits for levelLoaded, which stays false after a refused
    // load.
    ASSERT_GE(StepUntil([&] { return manager->PendingLevel().empty(); }), 0);
    EXPECT_TRUE(log_.Contains(
        Engine::LogLevel::Error,
        std::string("LevelManager: availableLevels[0]: the level scene '") + scene + "' could not be loaded"));
    Step(3);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_FALSE(manager->levelLoaded);
    Current() = 1;
    Load();
    EXPECT_THAT(events, ElementsAre("LevelLoaded", "LevelStarted 1")) << "the next load is not held up";
  }
}

/// The local time `seconds` before now, as the review date keeps it.
ReviewDate SecondsAgo(int seconds) {
  const std::time_t then = std::time(nullptr) - seconds;
  std::tm local{};
  localtime_r(&then, &local);
  // tm_year counts from 1900 and tm_mon from 0, so 126 and 0 become January 2026.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

TEST_F(LevelManagerTest, AReviewIsAskedFromTheLevelSetAndNoSoonerThanTheTimeSetAfterTheLast) {
  // The shipped settings: from index 2, a day apart.
  struct Case {
    const char* name;
    std::optional<std::string> stored;
    int level;
    bool asks;
  };
  // The ages are fixed when the table is built, before the loop, and grow while earlier cases run.
  // The case of nearly a day starts at 86340 seconds, which leaves a minute before it would count
  // as a full day.
  const Case cases[] = {
      {"never asked, at the level set", std::nullopt, 2, true},
      {"never asked, before the level set", std::nullopt, 1, false},
      {"asked a minute ago", FormatReviewDate(SecondsAgo(60)), 3, false},
      {"asked nearly a day ago", FormatReviewDate(SecondsAgo(86400 - 60)), 3, false},
      {"asked two days ago", FormatReviewDate(SecondsAgo(2 * 86400)), 3, true},
      {"the default date stored", "01/01/2000", 2, true},
      {"an unreadable date counts as the default", "yesterday", 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Forgets the date stored by the case before; otherwise a case that was never asked would find
    // one.
    FreshDevice();
    OpenGame();
    if (c.stored) {
      ASSERT_TRUE(Engine::SecurePreferences().SetString("last_review_request_date", *c.stored).has_value());
    }
    Current() = c.level;
    manager->RestartGame();
    Load();
    manager->LevelComplete();
    // Checked without stepping a frame: the request is made within LevelComplete().
    EXPECT_EQ(manager->storeReview->requested, c.asks);
    // The fallback "nothing" tells a key that was never written from one that holds a date.
    const std::string stored = Engine::SecurePreferences().GetString("last_review_request_date", "nothing");
    if (!c.asks) {
      EXPECT_EQ(stored, c.stored.value_or("nothing")) << "nothing is stored when not asking";
      continue;
    }
    const std::optional<ReviewDate> written = ParseReviewDate(stored);
    ASSERT_TRUE(written) << stored;
    // A bare date such as 01/01/2000 would parse too; the length of 19 characters proves that the
    // time was written with it.
    EXPECT_EQ(stored.size(), std::string_view("MM/dd/yyyy HH:mm:ss").size()) << stored;
    // Five seconds allow for the time between writing and checking, while a date left from two
    // days ago would be 172800 seconds off.
    EXPECT_LE(std::abs(SecondsBetween(*written, LocalNow())), 5.0) << stored;
  }
}

TEST_F(LevelManagerTest, AStoredReviewDateReadsTheSameUnderAnotherLocale) {
  // Copied into a string because later setlocale calls may overwrite the buffer this pointer
  // refers to.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  // de_DE writes dates day first and decimals with a comma; C.utf8 is the fallback where it is
  // not installed, and then the test shows only that the date does not go through the locale.
  const char* other = std::setlocale(LC_ALL, "de_DE.UTF-8");
  if (!other) other = std::setlocale(LC_ALL, "C.utf8");
  RecordProperty("locale", other ? other : "C");
  Current() = 2;
  manager->RestartGame();
  Load();
  manager->LevelComplete();
  ASSERT_TRUE(manager->storeReview->requested);
  const std::string stored = Engine::SecurePreferences().GetString("last_review_request_date");
  // Restored before the second half, so the date is written under one locale and read under
  // another.
  std::setlocale(LC_ALL, previous.c_str());

  OpenGame();
  // Index 3 is past the level set, so only the stored date can hold the request back. Had it
  // failed to read, it would count as the default and a review would be asked for.
  Current() = 3;
  manager->RestartGame();
  Load();
  manager->LevelComplete();
  EXPECT_FALSE(manager->storeReview->requested)
      << "the date written under " << (other ? other : "C") << " reads back as a moment ago: " << stored;
  EXPECT_EQ(Engine::SecurePreferences().GetString("last_review_request_date"), stored);
}

TEST(ReviewDateTest, OnlyTheInvariantFormReads) {
  struct Case {
    const char* text;
    std::optional<std::string> reads;
  };
  // A bare date reads as midnight. Fields need two digits, nothing may follow the seconds, and the
  // day must exist: 02/29 reads in 2024, a leap year, but not in 2026.
  const Case cases[] = {
      {"12/31/2026 23:59:58", "12/31/2026 23:59:58"},
      {"01/01/2000", "01/01/2000 00:00:00"},
      {"02/29/2024 00:00:00", "02/29/2024 00:00:00"},
      {"02/29/2026 00:00:00", std::nullopt},
      {"13/01/2026 00:00:00", std::nullopt},
      {"12/31/2026 24:00:00", std::nullopt},
      {"31.12.2026 23:59:58", std::nullopt},
      {"1/2/2026 3:04:05", std::nullopt},
      {"12/31/2026 23:59:58 ", std::nullopt},
      {"12/31/2026 23:59", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<ReviewDate> date = ParseReviewDate(c.text);
    // Fatal, so that below both optionals hold a value or neither does.
    ASSERT_EQ(date.has_value(), c.reads.has_value());
    if (date) {
      EXPECT_EQ(FormatReviewDate(*date), *c.reads);
    }
  }
  // Crosses midnight and the year's end; the earlier date comes first and gives a positive result.
  EXPECT_EQ(SecondsBetween(*ParseReviewDate("12/31/2025 23:59:59"), *ParseReviewDate("01/01/2026 00:00:01")), 2.0);
}

}  // namespace
}  // namespace Tarnwick::GameTemplate::Testing
