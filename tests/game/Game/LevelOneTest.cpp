// Level 1 as it ships (assets/scenes/level_01.scene.json): its placements agree with its course,
// and a player who holds from the start does not get through.

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/entity.h"
#include "engine/paths/path_creator.h"
#include "game/Game/Elimination/Ejector.h"
#include "game/Game/Elimination/Killable.h"
#include "game/Game/Race/PathFollower.h"
#include "game/Game/Race/SplineObject.h"
#include "game/SharedData/GameEvents/GameEventOf.h"
#include "game/SharedData/Variables/FloatVariable.h"
#include "tests/game/Game/ShippedSceneTest.h"

namespace {

// Loads the shipped level before each test and checks it in two ways. One test only reads it,
// comparing the path time each spline-placed object reports with the place where it stands. The
// other plays it: it raises the race-start event, holds the press and steps frames until the
// player is thrown off.
class LevelOne : public ShippedSceneTest {
 protected:
  void SetUp() override { LoadShipped("level_01"); }
};

TEST_F(LevelOne, GiantsAndWallsKeepThePathTimesOfWhereTheyStand) {
  const auto objects = world().FindObjectsOfType<SplineObject>(true);
  ASSERT_EQ(objects.size(), 6u);
  for (const SplineObject* object : objects) {
    SCOPED_TRACE(object->GetEntity().FileId());
    ASSERT_TRUE(object->pathCreator);
    const Engine::VertexPath& course = object->pathCreator->GetVertexPath();
    // The time is worked out again from the position, so an object moved in the level without a
    // new T fails here.
    EXPECT_NEAR(object->T(), course.GetClosestTimeOnPath(object->GetTransform().GetPosition()), 1e-4f);
  }
}

TEST_F(LevelOne, APlayerWhoHoldsFromTheStartIsKilledByTheFirstGiantAndThrownOff) {
  Asset<Tarnwick::SharedData::GameEvents::GameEvent>("data/level/race_started.asset.json")->Raise();
  input->Press();
  std::optional<double> killedAt, ejectedAt;
  Engine::Entity& player = On<PathFollower>("player").GetEntity();
  // Ends at the ejection or after 1800 frames, so a player who survives fails the asserts below
  // instead of looping forever.
  for (int frame = 0; frame < 30 * 60 && !ejectedAt; ++frame) {
    world().Step(kFrame);
    if (!killedAt && !player.GetComponent<Killable>()->alive) killedAt = world().Time().time;
    if (!ejectedAt && player.GetComponent<Ejector>()->ejected) ejectedAt = world().Time().time;
  }
  // Both times are dereferenced below, so a missing one has to end the test here.
  ASSERT_TRUE(killedAt);
  ASSERT_TRUE(ejectedAt);
  EXPECT_GT(*ejectedAt - *killedAt, 2.0);
  EXPECT_LT(Asset<Tarnwick::SharedData::Variables::FloatVariable>("data/level/progression.asset.json")->value, 0.4f);
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
