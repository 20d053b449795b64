// The player's rank: one more than the number of registered runners strictly ahead of it on the
// course, as the runners join and leave the set.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/asset_registry.h"
#include "engine/core/entity.h"
#include "game/Game/Race/PathFollower.h"
#include "game/Game/Race/RankingManager.h"
#include "tests/game/Game/RaceSceneTestContext.h"

namespace {

class RankingTest : public RaceTesting::RaceSceneTestContext {
 protected:
  RankingTest() {
    WriteFile("data/runners.asset.json", R"({ "type": "PathFollowerRuntimeSet", "fields": {} })");
    WriteFile("data/rank.asset.json", R"({ "type": "IntVariable", "fields": { "value": 0 } })");
  }

  /// A runner standing on the centre line at path time `t`, registered in the set or not.
  static std::string Runner(const std::string& id, float t, bool registered = true, float speed = 10) {
    return RaceTesting::RunnerEntity(id, BakedCourse().GetPointAtTime(t), 0, speed,
                                     registered ? R"(, { "type": "PathFollowerRuntimeSetRegisterer",
                            "fields": { "pathFollowerRuntimeSet": "data/runners.asset.json" } })"
                                                : "");
  }
  /// The manager ranking `player` (an entity id; empty for none) among the set's runners.
  static std::string Manager(const std::string& player) {
    return R"({ "id": "manager", "components": [ { "type": "RankingManager", "fields": {
      "pathFollowers": "data/runners.asset.json", "playerRank": "data/rank.asset.json",
      "playerPathFollower": { "Constant": )" +
           (player.empty() ? std::string("null") : '"' + player + '"') + " } } } ] }";
  }
  int Rank() {
    return world().Assets().Load<Tarnwick::SharedData::Variables::IntVariable>("data/rank.asset.json")->value;
  }
};

TEST_F(RankingTest, TheRankCountsOnlyTheRunnersStrictlyAhead) {
  struct Case {
    const char* name;
    std::vector<float> rivals;
    float player;
    bool playerRegistered;
    int rank;
  };
  const Case cases[] = {
      {"rivals at 0.5, 0.4, 0.3 and the player at 0.4: the rival level with it is not ahead",
       {0.5f, 0.4f, 0.3f},
       0.4f,
       true,
       2},
      {"the same without the player in the set", {0.5f, 0.4f, 0.3f}, 0.4f, false, 2},
      {"last of four", {0.6f, 0.7f, 0.2f}, 0.1f, true, 4},
      {"ahead of everyone", {0.6f, 0.7f, 0.2f}, 0.8f, true, 1},
      {"the player alone in the set", {}, 0.4f, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string entities = Manager("player") + ", " + Runner("player", c.player, c.playerRegistered);
    for (size_t i = 0; i < c.rivals.size(); ++i) entities += ", " + Runner("rival" + std::to_string(i), c.rivals[i]);
    LoadRace(entities);
    Step();
    EXPECT_EQ(Rank(), c.rank);
  }
  // An empty set needs no player at all.
  LoadRace(Manager(""));
  Step();
  EXPECT_EQ(Rank(), 1);
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(RankingTest, AStoppedRivalIsOvertakenAndADeactivatedOneNoLongerCounts) {
  // The rival at 0.5 has stopped for good (killed, but still enabled); the one at 0.6 runs on
  // slowly. The player starts behind both and runs faster.
  LoadRace(Manager("player") + ", " + Runner("player", 0.3f, true, 30) + ", " + Runner("stopped", 0.5f) + ", " +
           Runner("slow", 0.6f, true, 1));
  Step();
  EXPECT_EQ(Rank(), 3);
  PathFollower& player = Get<PathFollower>("player");
  PathFollower& slow = Get<PathFollower>("slow");
  for (PathFollower* runner : {&player, &slow}) {
    runner->SetEnabled(true);
    runner->Run(1);
  }
  StepUntil([&] { return player.T() > Get<PathFollower>("stopped").T(); });
  // The manager ranks before the runners move in a frame: it sees the overtaking a frame later.
  Step();
  EXPECT_EQ(Rank(), 2);
  slow.GetEntity().SetActive(false);
  Step();
  EXPECT_EQ(Rank(), 1);
}

TEST_F(RankingTest, ARunnerThatReachedTheEndFirstStaysAheadOfOneArrivingLater) {
  // All three end at path time 1; the rival set off 1 m nearer the end, the laggard 1 m further.
  const float metre = 1 / BakedCourse().Length();
  LoadRace(Manager("player") + ", " + Runner("player", 1 - 5 * metre) + ", " + Runner("rival", 1 - 4 * metre) + ", " +
           Runner("laggard", 1 - 6 * metre));
  Step();
  std::vector<PathFollower*> runners{&Get<PathFollower>("player"), &Get<PathFollower>("rival"),
                                     &Get<PathFollower>("laggard")};
  for (PathFollower* runner : runners) {
    runner->SetEnabled(true);
    runner->Run(1);
  }
  Step(120);
  for (const PathFollower* runner : runners) ASSERT_EQ(runner->T(), 1);
  EXPECT_EQ(Rank(), 2) << "the rival finished 0.1 s before the player, the laggard 0.1 s after";
}

TEST_F(RankingTest, ANonEmptySetWithoutAPlayerIsAnAuthoringErrorNamingTheField) {
  LoadRace(Manager("") + ", " + Runner("rival", 0.5f));
  Step();
  EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "RankingManager on"));
  EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "'playerPathFollower.Constant'"));
}

}  // namespace
