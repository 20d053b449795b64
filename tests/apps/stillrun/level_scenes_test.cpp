// Level numbers and their scene files.

#include "apps/stillrun/level_scenes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_folder.h"

namespace {

TEST(LevelScenes, LevelsAreTheScenesNamedWithTwoDigitsFromOne) {
  EXPECT_EQ(LevelSceneName(1), "level_01");
  EXPECT_EQ(LevelSceneName(12), "level_12");
  EXPECT_EQ(LevelSceneName(120), "level_120");

  const Engine::Testing::TempFolder temp("levels-test");
  const auto root = temp.Path() / "assets";
  EXPECT_TRUE(ExistingLevels(root).empty()) << "no scenes folder at all";
  std::filesystem::create_directories(root / "scenes");
  // Only the first two names count: the others have one digit, number zero, letters for digits, a
  // prefab suffix or another prefix. Level 12 is written before level 2, yet the expected list
  // ascends, so the result may not depend on creation order.
  for (const char* file : {"level_12.scene.json", "level_02.scene.json", "level_1.scene.json", "level_00.scene.json",
                           "level_xy.scene.json", "level_03.prefab.json", "giant_test.scene.json"})
    std::ofstream(root / "scenes" / file) << "{}";
  EXPECT_EQ(ExistingLevels(root), (std::vector<int>{2, 12}));
}

}  // namespace
