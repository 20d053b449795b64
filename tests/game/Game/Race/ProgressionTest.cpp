// The player's progress from the start line to the finish line, whose path times TSetters on the
// lines' entities measure into shared floats.

#include <gtest/gtest.h>

#include "engine/core/asset_registry.h"
#include "game/Game/Race/ProgressionManager.h"
#include "game/Game/Race/TSetter.h"
#include "tests/game/Game/RaceSceneTestContext.h"

namespace {

using Tarnwick::SharedData::Variables::FloatVariable;

// The tests write the shared variables as asset files, load a course with two lines and a manager,
// step the world and read the variables back. The lines' TSetters fill the start and finish
// floats, the player's registerer fills the player variable, and the manager turns these into the
// progress float.
class ProgressionTest : public RaceTesting::RaceSceneTestContext {
 protected:
  ProgressionTest() {
    // Each float starts at 7, a value no test expects, so a variable that was never written cannot
    // pass by accident.
    for (const char* name : {"start", "finish", "progress"})
      WriteFile(std::string("data/") + name + ".asset.json",
                R"({ "type": "FloatVariable", "fields": { "value": 7 } })");
    WriteFile("data/player.asset.json", R"({ "type": "PathFollowerVariable", "fields": {} })");
  }

  /// Lines at path times 0.1 and 0.9, the manager reading them and the player's variable, and
  /// `player` (entities, possibly none).
  void LoadRaceWith(const std::string& player) {
    const Engine::VertexPath& course = BakedCourse();
    const auto line = [&](const char* id, float t) {
      // The id names both the entity and its asset, so it must be one of the names the constructor
      // wrote a file for.
      return R"({ "id": ")" + std::string(id) + R"(", "transform": { "position": )" +
             RaceTesting::Json(course.GetPointAtTime(t)) + R"( }, "components": [
        { "type": "TSetter", "fields": { "path": "course", "t": "data/)" +
             id + R"(.asset.json" } } ] })";
    };
    LoadRace(line("start", 0.1f) + ", " + line("finish", 0.9f) + R"(, { "id": "manager", "components": [
      { "type": "ProgressionManager", "fields": {
          "playerPathFollower": { "useConstant": false, "Reference": "data/player.asset.json" },
          "playerStartT": { "useConstant": false, "Reference": "data/start.asset.json" },
          "finishLineT": { "useConstant": false, "Reference": "data/finish.asset.json" },
          "progression": "data/progress.asset.json" } } ] })" +
             (player.empty() ? "" : ", " + player));
  }
  float Value(const char* name) {
    return world().Assets().Load<FloatVariable>(std::string("data/") + name + ".asset.json")->value;
  }
};

TEST_F(ProgressionTest, ProgressRunsFromTheStartLinesTimeToTheFinishLinesUnclamped) {
  struct Case {
    float playerT;
    float progress;
  };
  // Progress is (playerT - 0.1) / (0.9 - 0.1): past the finish, 1.0 gives 0.9 / 0.8 = 1.125;
  // before the start, 0.05 gives -0.05 / 0.8 = -0.0625.
  for (const Case& c : {Case{0.5f, 0.5f}, Case{1.0f, 1.125f}, Case{0.1f, 0}, Case{0.05f, -0.0625f}}) {
    SCOPED_TRACE(c.playerT);
    LoadRaceWith(RaceTesting::RunnerEntity("player", BakedCourse().GetPointAtTime(c.playerT), 0, 10, R"(,
      { "type": "PathFollowerRegisterer", "fields": { "pathFollowerVariable": "data/player.asset.json" } })"));
    Step();
    EXPECT_NEAR(Value("start"), 0.1f, 1e-5f);
    EXPECT_NEAR(Value("finish"), 0.9f, 1e-5f);
    EXPECT_NEAR(Value("progress"), c.progress, 1e-4f);
  }
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(ProgressionTest, ANewRaceStartsFromZeroAndWithoutAPlayerTheProgressIsLeftAsItIs) {
  // No entity registers a player here, so the player variable stays empty.
  LoadRaceWith("");
  Step(3);
  // The asset file holds 7, so reading 0 shows that the value was reset after loading.
  EXPECT_EQ(Value("progress"), 0);
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
