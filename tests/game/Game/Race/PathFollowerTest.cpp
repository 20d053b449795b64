// Path following on the fixture course (a straight, a bend to the right, a slope): the lane a
// runner measures before its first frame, the sideways offset it keeps while it runs, the end of
// the course, and the speed it gets from its SpeedController through the level data.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/entity.h"
#include "engine/core/transform.h"
#include "game/Game/Race/PathFollower.h"
#include "game/Game/Race/SpeedController.h"
#include "tests/game/Game/RaceSceneTestContext.h"

namespace {

using Engine::EndOfPathInstruction;
using Engine::Vector3;

// The slope climbs 10 m over 30 m: the horizontal share of its direction.
const float kSlopeShare = 30 / std::sqrt(1000.0f);

class PathFollowerTest : public RaceTesting::RaceSceneTestContext {
 protected:
  const Engine::VertexPath& Course() { return Get<Engine::PathCreator>("course").GetVertexPath(); }
  /// The runner's offset from the path point at its time.
  Vector3 Offset(const PathFollower& runner) {
    return runner.GetTransform().GetPosition() - Course().GetPointAtTime(runner.T(), EndOfPathInstruction::Stop);
  }
};

TEST_F(PathFollowerTest, BeforeItsFirstFrameItMeasuresItsLaneAndWaitsDisabledWhereItStands) {
  struct Case {
    const char* name;
    Vector3 position;
    float yaw;
    float offset;
  };
  const Case cases[] = {
      {"2 m right of the centre line, facing along the course", {2, 0, 5}, 0, 2},
      {"2 m left of it", {-2, 0, 5}, 0, -2},
      {"on the right of the course but facing back: its own right axis decides", {2, 0, 5}, 180, -2},
      {"exactly on the centre line: +0", {0, 0, 5}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadRace(RaceTesting::RunnerEntity("runner", c.position, c.yaw));
    Step();
    const PathFollower& runner = Get<PathFollower>("runner");
    EXPECT_FALSE(runner.IsEnabled());
    EXPECT_NEAR(runner.T(), 5 / Course().Length(), 1e-6f);
    EXPECT_EQ(runner.Direction(), Vector3::Forward());
    EXPECT_NEAR(runner.signedDistanceFromPath, c.offset, 1e-5f);
    EXPECT_NEAR(runner.GetSignedDistanceFromPath(), c.offset, 1e-5f);
    if (c.offset == 0) {
      EXPECT_FALSE(std::signbit(runner.signedDistanceFromPath));
    }
    EXPECT_EQ(runner.GetTransform().GetPosition(), c.position);
    EXPECT_NEAR(runner.GetTransform().GetEulerAngles().y, c.yaw, 1e-3f);
    Step(5);
    EXPECT_EQ(runner.GetTransform().GetPosition(), c.position);
  }
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(PathFollowerTest, ItKeepsItsOffsetOnTheRightThroughTheBendAndLosesTheClimbsShareOnTheSlope) {
  LoadRace(RaceTesting::RunnerEntity("runner", {2, 0, 1}, 0, 12));
  Step();
  PathFollower& runner = Get<PathFollower>("runner");
  runner.SetEnabled(true);
  runner.Run(1);
  int bendFrames = 0, slopeFrames = 0;
  float previousT = runner.T();
  while (runner.T() < 1) {
    Step();
    ASSERT_GT(runner.T(), previousT);
    previousT = runner.T();
    const Vector3 direction = runner.Direction();
    const Vector3 offset = Offset(runner);
    const float horizontal = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    // Level, square to the direction of travel, on its right, and 2 m times the horizontal share.
    EXPECT_NEAR(offset.y, 0, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(offset, direction), 0, 1e-4f);
    EXPECT_GT(Vector3::Dot(offset, Vector3::Cross(Vector3::Up(), direction)), 0);
    EXPECT_NEAR(offset.Magnitude(), 2 * horizontal, 1e-4f);
    EXPECT_EQ(runner.GetTransform().Forward(), direction);
    if (direction.x > 0.2f && direction.z > 0.2f) {
      ++bendFrames;
      EXPECT_NEAR(offset.Magnitude(), 2, 1e-4f);
    }
    if (direction.y > 0.3f) {
      ++slopeFrames;
      EXPECT_NEAR(offset.Magnitude(), 2 * kSlopeShare, 1e-4f);
    }
  }
  EXPECT_GT(bendFrames, 60);
  EXPECT_GT(slopeFrames, 60);
}

TEST_F(PathFollowerTest, AtTheEndItStopsOnTheEndPointFacingTheEndAndKeepsWhenItArrived) {
  // 3 m before the end on the slope, 2 m to its right (the -z side), facing along it, at 20 m/s.
  const Engine::VertexPath& baked = BakedCourse();
  const Vector3 onPath = baked.GetPointAtTime(1 - 3 / baked.Length());
  LoadRace(RaceTesting::RunnerEntity("runner", onPath + Vector3{0, 0, -2}, 90, 20));
  Step();
  PathFollower& runner = Get<PathFollower>("runner");
  EXPECT_NEAR(runner.signedDistanceFromPath, 2, 1e-4f);
  runner.SetEnabled(true);
  runner.Run(1);
  const double setOff = world().Time().time;
  Step(8);
  EXPECT_LT(runner.T(), 1);
  EXPECT_FALSE(runner.FinishedAt()) << "0.133 s of the 0.15 s to the end";
  Step(22);
  const Vector3 end{50, 10, 50 - 2 * kSlopeShare};
  // Still told to run at every step, as the speed controller does, and still at the end.
  for (int frame = 0; frame < 60; ++frame) {
    runner.Run(1);
    Step();
    ASSERT_EQ(runner.T(), 1);
    ASSERT_NEAR(Vector3::Distance(runner.GetTransform().GetPosition(), end), 0, 1e-4f);
  }
  EXPECT_EQ(runner.GetTransform().Forward(), (Vector3{30, 10, 0}.Normalized()));
  ASSERT_TRUE(runner.FinishedAt());
  EXPECT_NEAR(*runner.FinishedAt(), setOff + 3.0 / 20, 1e-4) << "within the frame it arrived in";
}

TEST_F(PathFollowerTest, TheLevelDataWiresItsSpeedControllerAndStoppingKeepsItsTime) {
  // A constant half coefficient while running and none while braking, so each fixed step of the
  // speed controller gives the follower exactly half its speed of 10 m/s, or stops it.
  LoadRace(RaceTesting::RunnerEntity("runner", {0, 0, 1}, 0, 10, R"(,
    { "type": "SpeedController", "fields": {
        "accelerationCurve": { "keys": [[0, 0.5], [1, 0.5]] }, "decelerationCurve": { "keys": [[0, 0], [1, 0]] },
        "Running": [ { "target": "runner#PathFollower", "method": "Run" } ],
        "Stopped": [ { "target": "runner#PathFollower", "method": "Stop" } ] } })"));
  constexpr double kFrame = 0.02;  // one fixed step per frame
  Step(1, kFrame);
  PathFollower& runner = Get<PathFollower>("runner");
  SpeedController& speed = Get<SpeedController>("runner");
  runner.SetEnabled(true);
  Step(10, kFrame);
  const float start = runner.T();
  EXPECT_NEAR(start, 1 / Course().Length(), 1e-6f);

  speed.Run();
  Step(50, kFrame);
  const float moved = runner.T();
  EXPECT_NEAR((moved - start) * Course().Length(), 5, 1e-3f);

  speed.Stop();
  Step(50, kFrame);
  EXPECT_EQ(runner.T(), moved);

  speed.Run();
  Step(50, kFrame);
  EXPECT_NEAR((runner.T() - moved) * Course().Length(), 5, 1e-3f);
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(PathFollowerTest, WithoutACourseItReportsTheFieldOnceAndThenDoesNothing) {
  WriteFile("scenes/lost.scene.json", R"({ "scene": "lost", "entities": [
    { "id": "runner", "transform": { "position": [1, 2, 3] }, "components": [ { "type": "PathFollower" } ] } ] })");
  Load("lost");
  Step(3);
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "PathFollower on"));
  EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "'pathCreator.Constant'"));
  PathFollower& runner = Get<PathFollower>("runner");
  runner.Run(1);
  Step(3);
  EXPECT_EQ(runner.GetTransform().GetPosition(), (Vector3{1, 2, 3}));
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 1u);
}

}  // namespace
