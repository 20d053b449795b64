// The game opened at a level, as the window's --level opens it: no logo and no start screen, on
// the first game scene and on every one after, and the saved progress left alone.

#include <gmock/gmock.h>

#include "engine/core/asset_registry.h"
#include "engine/storage/enciphered_preferences.h"
#include "game/Entry/GameEntry.h"
#include "game/SharedData/GameEvents/GameEventOf.h"
#include "tests/game/SceneManager/scene_manager_test_context.h"

namespace {

using ::testing::ElementsAre;
using GameEntryTest = Tarnwick::SceneManager::Testing::SceneManagerTestContext;

TEST_F(GameEntryTest, AtALevelTheGameStartsItAtOnceEachTimeAndLeavesTheProgressAlone) {
  ASSERT_TRUE(StartGameAtLevel(world(), "boot", 2).has_value());
  const auto raceStarted = [&] {
    const Race race = Race::Current(world());
    return race && race.StartedAt().has_value();
  };
  ASSERT_GE(StepUntil(raceStarted), 0);
  EXPECT_THAT(LoadedLines(), ElementsAre("Scene loaded: boot (single)", "Scene loaded: game (single)",
                                         "Scene loaded: level_01 (additive)"))
      << "the one listed level plays as level 2";
  EXPECT_EQ(PlayingLevel(world()), 2);
  EXPECT_FALSE(Engine::SecurePreferences().HasKey("current_level"));

  // A screen's retry opens the game scene again.
  world().Assets().Load<Tarnwick::SharedData::GameEvents::GameEvent>("data/game/load_level.asset.json")->Raise();
  ASSERT_GE(StepUntil([&] { return !raceStarted(); }), 0);
  ASSERT_GE(StepUntil(raceStarted), 0);
  EXPECT_THAT(LoadedLines(), ElementsAre("Scene loaded: boot (single)", "Scene loaded: game (single)",
                                         "Scene loaded: level_01 (additive)", "Scene loaded: game (single)",
                                         "Scene loaded: level_01 (additive)"));
  EXPECT_EQ(PlayingLevel(world()), 2);
}

TEST_F(GameEntryTest, ABootSceneThatDoesNotLoadIsAnErrorAndNoRaceRuns) {
  const Engine::Status started = StartGameAtLevel(world(), "no_such_scene", 1);
  ASSERT_FALSE(started.has_value());
  EXPECT_THAT(started.error().message, ::testing::HasSubstr("no_such_scene"));
  EXPECT_FALSE(Race::Current(world()));
}

}  // namespace
