// The walls set: the level's reseter empties it before the level's walls list themselves,
// whatever their order in the file; walls stay listed while live, and read their path time from
// their spline-placed object.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/asset_registry.h"
#include "engine/core/entity.h"
#include "game/Game/Hiding/Wall.h"
#include "game/SharedData/RuntimeSets/RuntimeSet.h"
#include "tests/game/Game/ComponentOn.h"
#include "tests/support/scene_test_context.h"

namespace {

using Tarnwick::SharedData::RuntimeSets::EntityRuntimeSet;

class WallTest : public Engine::Testing::SceneTestContext {
 protected:
  WallTest() {
    WriteFile("data/walls.asset.json", R"({"type": "EntityRuntimeSet"})");
    // The reseter comes last in the file: its execution order, not its place, puts it first.
    WriteFile("scenes/walls.scene.json",
              R"({ "scene": "walls", "entities": [
      )" + WallEntity("early", R"(, { "type": "SplineObject", "fields": { "T": 0.25 } })") +
                  ", " + WallEntity("late", R"(, { "type": "SplineObject", "fields": { "T": 0.75 } })") + ", " +
                  WallEntity("bare", "") + R"(,
      { "id": "reseter", "components": [ { "type": "WallSetReseter",
          "fields": { "runtimeSet": "data/walls.asset.json" } } ] } ] })");
    walls_ = world().Assets().Load<EntityRuntimeSet>("data/walls.asset.json");
  }

  static std::string WallEntity(const std::string& id, const std::string& more) {
    return R"({ "id": ")" + id +
           R"(", "components": [ { "type": "Wall", "fields": { "wallsSet": "data/walls.asset.json" } })" + more +
           " ] }";
  }

  /// The file ids of the listed entities, in order.
  std::vector<std::string> Listed() const {
    std::vector<std::string> ids;
    for (const auto& wall : walls_->Items) ids.push_back(wall ? wall->FileId() : "<missing>");
    return ids;
  }
  Wall& WallOn(const std::string& id) { return ComponentOn<Wall>(world(), id); }

  EntityRuntimeSet* walls_ = nullptr;
};

TEST_F(WallTest, TheLevelsReseterEmptiesTheSetBeforeTheLevelsWallsListThemselves) {
  // Left over from an earlier level: the set outlives scenes.
  walls_->Items.emplace_back(world().CreateEntity("stale"));
  Load("walls");
  EXPECT_EQ(Listed(), (std::vector<std::string>{"early", "late", "bare"}));
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(WallTest, AWallIsListedWhileLiveWithoutTheSetsDuplicateTest) {
  Load("walls");
  Wall& early = WallOn("early");
  early.SetEnabled(false);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"late", "bare"}));
  early.SetEnabled(true);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"late", "bare", "early"})) << "re-enabled walls come last";

  // A wall that finds its entity listed already appends it again; its disabling takes one away.
  Wall& late = WallOn("late");
  late.SetEnabled(false);
  walls_->Add(&late.GetEntity());
  late.SetEnabled(true);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"bare", "early", "late", "late"}));
  late.SetEnabled(false);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"bare", "early", "late"}));

  world().Destroy(WallOn("bare").GetEntity());
  Step();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"early", "late"}));
}

TEST_F(WallTest, AWallsPathTimeIsItsSplineObjectsOrZeroWithoutOne) {
  Load("walls");
  EXPECT_FLOAT_EQ(WallOn("early").T(), 0.25f);
  EXPECT_FLOAT_EQ(WallOn("late").T(), 0.75f);
  EXPECT_EQ(WallOn("bare").T(), 0);
}

}  // namespace
