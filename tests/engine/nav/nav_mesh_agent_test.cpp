// Agents on a generated floor: reaching a destination, stopping, dropping paths, destinations off
// the mesh, paths around obstacles, and the switches that keep the transform out of it.

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "nav_test_context.h"

namespace Engine::Testing {
namespace {

// Drives agents over a mesh built at run time from box sources, so the floor must exist before a
// destination can be accepted. Each test places an agent, calls SetDestination and then steps the
// world in frames of 0.05 s. The call only accepts or refuses the target; the path itself appears
// with the next step. Positions are compared by horizontal distance because the mesh lies slightly
// above the geometry, while exact equality is kept for agents that must not move at all.
class NavMeshAgentTest : public NavTestContext {};

TEST_F(NavMeshAgentTest, ReachesItsDestinationWithTheRemainingDistanceDownToTheStoppingDistance) {
  AddFloor();
  for (float stopping : {0.0f, 1.5f}) {
    NavMeshAgent& agent = AddAgent({-8, 0, -8});
    agent.stoppingDistance = stopping;
    const Vector3 target{8, 0, 8};
    ASSERT_TRUE(agent.SetDestination(target));
    EXPECT_TRUE(agent.PathPending());
    EXPECT_FALSE(agent.HasPath());
    // Before any path exists the distance is already estimated along the straight line: 16 m on
    // each axis gives about 22.6 m.
    EXPECT_NEAR(agent.RemainingDistance(), FlatDistance({-8, 0, -8}, target), 0.3f);

    Step(1, kFrame);
    EXPECT_TRUE(agent.HasPath());
    EXPECT_FALSE(agent.PathPending());
    const float start = agent.RemainingDistance();
    EXPECT_NEAR(start, FlatDistance({-8, 0, -8}, target), 0.5f);
    // 22.6 m at 3.5 m/s, with time to accelerate and brake.
    ASSERT_GE(StepUntil([&] { return agent.RemainingDistance() <= stopping; }, 10 * kFramesPerSecond, kFrame), 0)
        << "stopping " << stopping;
    const Vector3 stoppedAt = agent.GetTransform().GetPosition();
    // The agent halts short of the target by the stopping distance, so with 1.5 it must stand 1.3
    // to 1.7 m away.
    EXPECT_NEAR(FlatDistance(stoppedAt, target), stopping, 0.2f) << "stopping " << stopping;
    EXPECT_NEAR(stoppedAt.y, 0, 0.3f);

    Step(20, kFrame);
    EXPECT_EQ(agent.GetTransform().GetPosition(), stoppedAt) << "an arrived agent stands still";
    EXPECT_EQ(agent.GetVelocity(), Vector3::Zero());
    EXPECT_LE(agent.RemainingDistance(), stopping);
    // Arrival does not drop the path; in these tests that takes ResetPath.
    EXPECT_TRUE(agent.HasPath());
    // Both passes share one world, start and target, so the arrived agent is switched off to take
    // no part in the next pass.
    agent.GetEntity().SetActive(false);
  }
}

TEST_F(NavMeshAgentTest, StoppingKeepsThePositionAndThePathAndResumingContinues) {
  AddFloor();
  NavMeshAgent& agent = AddAgent({-8, 0, 0});
  ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
  Step(20, kFrame);
  const float before = agent.RemainingDistance();
  // The run is 16 m and 20 frames make one second, so less than 14 m left means over 2 m were
  // covered.
  ASSERT_LT(before, 14.0f) << "moving before it is stopped";

  agent.SetIsStopped(true);
  const Vector3 held = agent.GetTransform().GetPosition();
  Step(20, kFrame);
  // The position was read right after the stop, so exact equality rules out even one frame of
  // braking.
  EXPECT_EQ(agent.GetTransform().GetPosition(), held);
  EXPECT_EQ(agent.GetVelocity(), Vector3::Zero());
  EXPECT_TRUE(agent.HasPath());
  EXPECT_NEAR(agent.RemainingDistance(), before, 1e-3f);
  // A new destination does not resume a stopped agent.
  ASSERT_TRUE(agent.SetDestination({8, 0, 2}));
  Step(10, kFrame);
  EXPECT_EQ(agent.GetTransform().GetPosition(), held);

  agent.SetIsStopped(false);
  // The destination accepted while stopped is the one now followed: z = 2, not the earlier z = 0.
  EXPECT_GE(StepUntil(
                [&] {
                  return FlatDistance(agent.GetTransform().GetPosition(), {8, 0, 2}) < 0.05f;
                },
                10 * kFramesPerSecond, kFrame),
            0);
}

TEST_F(NavMeshAgentTest, ResetPathDropsThePathAndStopsTheAgentWhereItIs) {
  AddFloor();
  NavMeshAgent& agent = AddAgent({-8, 0, 0});
  ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
  Step(20, kFrame);
  ASSERT_TRUE(agent.HasPath());

  agent.ResetPath();
  const Vector3 at = agent.GetTransform().GetPosition();
  EXPECT_FALSE(agent.HasPath());
  EXPECT_FALSE(agent.PathPending());
  EXPECT_TRUE(agent.Corners().empty());
  // Zero also stands for having no path, so code waiting for arrival by distance alone has to know
  // that a path exists.
  EXPECT_EQ(agent.RemainingDistance(), 0.0f);
  // Without a path the destination falls back to the agent's own simulated position.
  EXPECT_EQ(agent.GetDestination(), agent.NextPosition());
  Step(20, kFrame);
  EXPECT_EQ(agent.GetTransform().GetPosition(), at);
}

TEST_F(NavMeshAgentTest, DestinationsOffTheMeshAreMovedOntoItWithin5MetresAndRefusedBeyond) {
  AddFloor();
  NavMeshAgent& agent = AddAgent({-8, 0, 0});
  // A valid destination is set first, so that the refusals below have something to leave
  // untouched.
  ASSERT_TRUE(agent.SetDestination({0, 0, 0}));

  EXPECT_FALSE(agent.SetDestination({100, 0, 100}));
  // Height counts as well: this point is right over the floor, but 50 m up.
  EXPECT_FALSE(agent.SetDestination({0, 50, 0}));
  EXPECT_NEAR(FlatDistance(agent.GetDestination(), {0, 0, 0}), 0, 0.05f) << "a refused destination keeps the path";

  // 3 m above the floor, and 2 m beyond its edge (which lies 0.5 m inside, eroded by the radius).
  for (Vector3 target : {Vector3{5, 3, 5}, Vector3{11.5f, 0, 0}}) {
    ASSERT_TRUE(agent.SetDestination(target));
    const Vector3 onMesh = agent.GetDestination();
    EXPECT_NEAR(onMesh.y, 0, 0.3f);
    // The floor reaches x = 10 and the mesh about 9.5, which leaves 0.1 m of slack.
    EXPECT_LE(std::abs(onMesh.x), 9.6f);
    EXPECT_GE(StepUntil([&] { return agent.RemainingDistance() <= 0; }, 10 * kFramesPerSecond, kFrame), 0)
        << "target x " << target.x << ", remaining " << agent.RemainingDistance();
    // Arrival is measured against the adjusted destination, since a target such as x = 11.5 cannot
    // be reached itself.
    EXPECT_NEAR(FlatDistance(agent.GetTransform().GetPosition(), onMesh), 0, 0.05f);
  }
}

TEST_F(NavMeshAgentTest, AnAgentOffTheMeshWarnsOnceAndRefusesDestinations) {
  AddFloor();
  NavMeshAgent& agent = AddAgent({50, 0, 50});
  EXPECT_FALSE(agent.SetDestination({0, 0, 0}));
  Step(3, kFrame);
  // One refused call and three frames together log a single warning, not one per frame.
  EXPECT_EQ(log_.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "'agent' is not on a navigation mesh"));
  EXPECT_FALSE(agent.HasPath());

  // Warp puts a stranded agent back on the mesh, and destinations are accepted at once, without a
  // step in between.
  ASSERT_TRUE(agent.Warp({3, 0, 3}));
  EXPECT_NEAR(FlatDistance(agent.GetTransform().GetPosition(), {3, 0, 3}), 0, 0.01f);
  EXPECT_TRUE(agent.SetDestination({0, 0, 0}));
  EXPECT_FALSE(agent.Warp({50, 0, 50}));
}

TEST_F(NavMeshAgentTest, CornersGoAroundAnObstacle) {
  AddFloor();
  AddWall();
  NavMeshAgent& agent = AddAgent({0, 0, -5});
  ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
  Step(1, kFrame);
  ASSERT_TRUE(agent.HasPath());
  const std::vector<Vector3> corners = agent.Corners();
  ASSERT_GE(corners.size(), 3u);
  EXPECT_NEAR(FlatDistance(corners.back(), {0, 0, 5}), 0, 0.05f);
  // The path turns past an end of the wall (x = +-6), kept clear by at least the agent radius.
  const auto beyondEnd = [](Vector3 c) { return std::abs(c.x) >= 6.3f; };
  EXPECT_TRUE(std::any_of(corners.begin(), corners.end(), beyondEnd));
  // Each half runs from (0, -5) to at least (6.3, 0), about 8.04 m, so the detour exceeds 15.6 m
  // after the slack; straight through the wall would be 10 m.
  EXPECT_GT(agent.RemainingDistance(), 2 * std::hypot(6.3f, 5.0f) - 0.5f);

  // Following it never enters the wall's footprint (grown by the radius).
  bool crossed = false;
  StepUntil(
      [&] {
        const Vector3 p = agent.GetTransform().GetPosition();
        // The wall spans 6 m by 0.5 m from its centre; the 0.5 m radius makes that 6.5 by 1.0,
        // less 0.1 m of tolerance. The flag latches, so a single bad frame fails the test.
        crossed |= std::abs(p.x) < 6.4f && std::abs(p.z) < 0.9f;
        return agent.RemainingDistance() <= 0;
      },
      15 * kFramesPerSecond, kFrame);
  EXPECT_FALSE(crossed);
  EXPECT_NEAR(FlatDistance(agent.GetTransform().GetPosition(), {0, 0, 5}), 0, 0.05f);
}

TEST_F(NavMeshAgentTest, TheSwitchesKeepTheTransformOutOfIt) {
  AddFloor();
  NavMeshAgent& still = AddAgent({-8, 0, -4}, "still");
  still.updatePosition = false;
  still.updateRotation = false;
  // This agent keeps the default switches, as the contrast to the other, in a lane 8 m away.
  NavMeshAgent& turning = AddAgent({-8, 0, 4}, "turning");
  ASSERT_TRUE(still.SetDestination({8, 0, -4}));
  ASSERT_TRUE(turning.SetDestination({8, 0, 4}));
  Step(20, kFrame);

  EXPECT_EQ(still.GetTransform().GetPosition(), (Vector3{-8, 0, -4}));
  EXPECT_EQ(still.GetTransform().GetRotation(), Quaternion::Identity());
  // With updatePosition off the simulation still advances, and NextPosition is where to read it:
  // over 2 m from x = -8 in one second.
  EXPECT_GT(still.NextPosition().x, -6.0f) << "the agent itself moves on";
  EXPECT_GT(still.GetVelocity().x, 1.0f);

  EXPECT_EQ(turning.GetTransform().GetPosition(), turning.NextPosition());
  // A dot product of 0.95 allows about 18 degrees off the direction of travel.
  EXPECT_GT(Vector3::Dot(turning.GetTransform().Forward(), Vector3::Right()), 0.95f) << "faces its way (+x)";
  EXPECT_NEAR(Vector3::Dot(turning.GetTransform().Up(), Vector3::Up()), 1, 1e-4f);
}

}  // namespace
}  // namespace Engine::Testing
