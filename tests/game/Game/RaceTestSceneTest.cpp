// The shipped race test scene (assets/scenes/race_test.scene.json), run to the end: four runners
// in their lanes, wired from their speed controllers to their path followers in the level data,
// the player's progress and rank published in shared variables.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/entity.h"
#include "engine/core/transform.h"
#include "game/Game/Data/RaceData.h"
#include "game/Game/Race/PathFollower.h"
#include "game/Game/Race/RailElement.h"
#include "game/Game/Race/SpeedController.h"
#include "game/SharedData/Variables/FloatVariable.h"
#include "game/SharedData/Variables/IntVariable.h"
#include "tests/game/Game/ShippedSceneTest.h"

namespace {

class RaceTestScene : public ShippedSceneTest {
 protected:
  void SetUp() override { LoadShipped("race_test"); }
};

TEST_F(RaceTestScene, RunnersRaceToTheEndWithTheProgressRisingPastOneAndRanksFollowingThePathTimes) {
  const auto* progress = Asset<Tarnwick::SharedData::Variables::FloatVariable>("data/race_test/progression.asset.json");
  const auto* rank = Asset<Tarnwick::SharedData::Variables::IntVariable>("data/race_test/player_rank.asset.json");
  const PathFollower* player =
      Asset<PathFollowerVariable>("data/race_test/player_path_follower.asset.json")->value.Get();
  ASSERT_TRUE(progress && rank && player);

  // Each runner stands in its lane, the lanes 2 m apart across the 8 m road by their order, and
  // waits disabled for the race.
  const std::vector<PathFollower*> runners = world().FindObjectsOfType<PathFollower>(true);
  ASSERT_EQ(runners.size(), 4u);
  for (PathFollower* runner : runners) {
    const int order = runner->GetEntity().GetComponent<RailElement>()->Order();
    EXPECT_EQ(runner->GetTransform().GetPosition(), (Engine::Vector3{-3.0f + 2.0f * order, 0, 2}));
    EXPECT_NEAR(runner->signedDistanceFromPath, -3.0f + 2.0f * order, 1e-4f);
    EXPECT_FALSE(runner->IsEnabled());
  }
  EXPECT_NEAR(progress->value, 0, 1e-4f);

  // What enables them in a level is level data still to come: the test does it, presses Run for
  // the player, and tells each rival's speed controller to run.
  for (PathFollower* runner : runners) {
    runner->SetEnabled(true);
    if (runner != player) runner->GetEntity().GetComponent<SpeedController>()->Run();
  }
  input->Press();

  float lastProgress = progress->value;
  std::set<int> ranks;
  struct Standing {
    float t;
    std::optional<double> finishedAt;
  };
  std::vector<Standing> standings(runners.size());
  for (int frame = 0; frame < 1200; ++frame) {
    // The managers run before the followers move in a frame, so they publish the standings the
    // frame began with. At the end of the course, the earlier arrival is ahead.
    std::transform(runners.begin(), runners.end(), standings.begin(), [](const PathFollower* r) {
      return Standing{r->T(), r->FinishedAt()};
    });
    const Standing playerStanding{player->T(), player->FinishedAt()};
    world().Step(kFrame);
    const int ahead = static_cast<int>(std::count_if(standings.begin(), standings.end(), [&](const Standing& s) {
      return s.t > playerStanding.t ||
             (s.finishedAt && playerStanding.finishedAt && *s.finishedAt < *playerStanding.finishedAt);
    }));
    ASSERT_EQ(rank->value, 1 + ahead) << "frame " << frame;
    ranks.insert(rank->value);
    ASSERT_GE(progress->value, lastProgress) << "frame " << frame;
    lastProgress = progress->value;
  }
  EXPECT_GT(progress->value, 1);
  for (const PathFollower* runner : runners) EXPECT_EQ(runner->T(), 1) << "stopped at the end";
  // The runners' speeds and ramps make the player lead, fall back and get overtaken on the way.
  EXPECT_GE(ranks.size(), 3u);
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0u);
  EXPECT_EQ(log_.Count(Engine::LogLevel::Warning), 0u);
}

}  // namespace
