// Baking a Bezier path into vertices, and the queries at a time or a distance along it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "course_fixtures.h"
#include "engine/math/mathf.h"

namespace Engine::Testing {
namespace {

TEST(VertexPathTest, BakedVerticesAreEvenlySpacedWithTimesFromZeroToOne) {
  for (float spacing : {0.5f, 0.1f}) {
    const VertexPath path(SCourse(), spacing);
    const auto positions = path.Positions();
    const auto times = path.Times();
    ASSERT_EQ(times.size(), positions.size());
    EXPECT_EQ(path.NumPoints(), static_cast<int>(std::ceil(path.Length() / spacing)) + 1);
    EXPECT_EQ(positions.front(), (Vector3{0, 0, 0}));
    EXPECT_EQ(positions.back(), (Vector3{0, 0, 120}));
    EXPECT_EQ(times.front(), 0.0f);
    EXPECT_EQ(times.back(), 1.0f);
    float shortest = INFINITY, longest = 0;
    for (size_t i = 1; i < positions.size(); ++i) {
      EXPECT_GT(times[i], times[i - 1]) << "vertex " << i;
      const float gap = Vector3::Distance(positions[i - 1], positions[i]);
      shortest = std::min(shortest, gap), longest = std::max(longest, gap);
      // A vertex's time is its share of the distance along the vertices.
      EXPECT_NEAR((times[i] - times[i - 1]) * path.Length(), gap, 1e-3f) << "vertex " << i;
    }
    EXPECT_LE(longest, spacing * 1.001f);
    EXPECT_LT((longest - shortest) / longest, 1e-3f) << "spacing " << spacing;
  }
}

TEST(VertexPathTest, LengthOfAStraightPathAndOfACircle) {
  const VertexPath straight(StraightPath({1, 2, 3}, {1, 2, 13}), 0.3f);
  EXPECT_NEAR(straight.Length(), 10, 1e-4f);
  EXPECT_FALSE(straight.IsClosedLoop());

  const float radius = 20;
  const VertexPath circle(CirclePath(radius), 0.1f);
  EXPECT_TRUE(circle.IsClosedLoop());
  // The four-cubic circle strays from the true one by under 0.03 % of the radius.
  EXPECT_NEAR(circle.Length(), 2 * Mathf::kPi * radius, 2 * Mathf::kPi * radius * 3e-4f);
  EXPECT_EQ(circle.Positions().front(), circle.Positions().back());
}

TEST(VertexPathTest, FlatPathNormalsAreTheLeftOfTheDirectionAndARollStandsObjectsUpright) {
  const VertexPath path(SCourse(), 0.25f);
  for (int i = 0; i < path.NumPoints(); ++i) {
    const Vector3 expected = Vector3::Cross(path.Tangents()[i], Vector3::Up()).Normalized();
    ASSERT_LT(Vector3::Distance(path.Normals()[i], expected), 1e-4f) << "vertex " << i;
  }
  const Quaternion roll = Quaternion::AngleAxis(-90, Vector3::Forward());
  for (float t : {0.0f, 0.13f, 0.5f, 0.77f, 1.0f}) {
    const Quaternion placed = path.GetRotation(t) * roll;
    const Vector3 direction = path.GetDirection(t);
    EXPECT_LT(Vector3::Distance(placed * Vector3::Up(), Vector3::Up()), 1e-4f) << "t " << t;
    EXPECT_LT(Vector3::Distance(placed * Vector3::Forward(), direction), 1e-4f) << "t " << t;
    // The path's own frame: forward along the path, up on the normal.
    EXPECT_LT(Vector3::Distance(path.GetRotation(t) * Vector3::Up(), path.GetNormal(t)), 1e-4f) << "t " << t;
  }
}

/// Largest angle (degrees) between neighbouring entries.
float LargestTurn(std::span<const Vector3> v) {
  float turn = 0;
  for (size_t i = 1; i < v.size(); ++i) turn = std::max(turn, Vector3::Angle(v[i - 1], v[i]));
  return turn;
}

TEST(VertexPathTest, NormalsAreCarriedWithoutTwistingOnARisingHelix) {
  std::vector<Vector3> anchors;
  for (int i = 0; i <= 32; ++i) {  // two turns of radius 10, rising 6 m per turn
    const float a = i * Mathf::kPi / 8;
    anchors.push_back({10 * std::cos(a), 6.0f * i / 16, 10 * std::sin(a)});
  }
  const VertexPath path(ThroughAnchors(anchors, false), 0.1f);
  for (int i = 0; i < path.NumPoints(); ++i) {
    ASSERT_NEAR(path.Normals()[i].Magnitude(), 1, 1e-4f) << "vertex " << i;
    ASSERT_NEAR(Vector3::Dot(path.Normals()[i], path.Tangents()[i]), 0, 1e-3f) << "vertex " << i;
  }
  // Without twist the normal turns no more than the tangent does; a flip would be a large turn.
  EXPECT_LT(LargestTurn(path.Normals()), LargestTurn(path.Tangents()) + 0.05f);
}

TEST(VertexPathTest, NormalsDoNotFlipWhereThePathClimbsVerticallyAndTurnsBack) {
  // In the y-z plane: forward, straight up, and back over itself, like the top of a loop. A
  // rotation-minimising normal stays on the plane's normal; Cross(direction, up) would vanish on
  // the climb and flip on the way back.
  BezierPath path;
  path.points = {{0, 0, 0},   {0, 0, 5},   {0, 0, 10},  {0, 0, 15},  {0, 5, 20},
                 {0, 10, 20}, {0, 15, 20}, {0, 20, 15}, {0, 20, 10}, {0, 20, 5}};
  const VertexPath baked(path, 0.1f);
  for (int i = 0; i < baked.NumPoints(); ++i)
    ASSERT_LT(Vector3::Distance(baked.Normals()[i], Vector3::Left()), 1e-3f) << "vertex " << i;
  EXPECT_EQ(baked.GetDirection(1), Vector3::Back());
}

TEST(VertexPathTest, EndOfPathInstructionsAtTimesOutsideZeroToOne) {
  const VertexPath path(StraightPath({0, 0, 0}, {0, 0, 10}), 0.1f);
  struct Case {
    float t;
    EndOfPathInstruction instruction;
    float z;
  };
  using enum EndOfPathInstruction;
  for (const Case& c :
       {Case{0.25f, Loop, 2.5f}, Case{0.25f, Reverse, 2.5f}, Case{0.25f, Stop, 2.5f}, Case{1.25f, Loop, 2.5f},
        Case{1.25f, Reverse, 7.5f}, Case{1.25f, Stop, 10}, Case{-0.25f, Loop, 7.5f}, Case{-0.25f, Reverse, 2.5f},
        Case{-0.25f, Stop, 0}, Case{2.25f, Loop, 2.5f}, Case{2.25f, Reverse, 2.5f}, Case{2.25f, Stop, 10},
        Case{1.0f, Loop, 10}, Case{2.0f, Reverse, 0}, Case{-3.0f, Stop, 0}}) {
    EXPECT_NEAR(path.GetPointAtTime(c.t, c.instruction).z, c.z, 1e-4f)
        << "t " << c.t << " instruction " << static_cast<int>(c.instruction);
    EXPECT_NEAR(path.GetPointAtDistance(c.t * 10, c.instruction).z, c.z, 1e-4f)
        << "distance " << c.t * 10 << " instruction " << static_cast<int>(c.instruction);
    // Bouncing back does not turn the path's direction round.
    EXPECT_EQ(path.GetDirection(c.t, c.instruction), Vector3::Forward());
  }
}

TEST(VertexPathTest, QueriesBetweenVerticesInterpolate) {
  const VertexPath circle(CirclePath(10), 0.5f);
  for (float t : {0.1f, 0.37f, 0.9f}) {
    const Vector3 p = circle.GetPointAtTime(t);
    EXPECT_NEAR(p.Magnitude(), 10, 0.01f) << "t " << t;
    // Counter-clockwise seen from above, starting on +x: the angle grows with the time.
    EXPECT_NEAR(std::atan2(p.z, p.x), Mathf::Repeat(t * 2 * Mathf::kPi + Mathf::kPi, 2 * Mathf::kPi) - Mathf::kPi,
                2e-3f)
        << "t " << t;
    EXPECT_NEAR(Vector3::Dot(circle.GetDirection(t), p.Normalized()), 0, 2e-3f) << "t " << t;
  }
}

TEST(VertexPathTest, AZeroLengthPathAnswersItsOnePoint) {
  BezierPath path;
  path.points.assign(4, Vector3{3, 1, 2});
  const VertexPath baked(path, 0.1f);
  EXPECT_EQ(baked.Length(), 0);
  EXPECT_EQ(baked.GetPointAtTime(0.7f), (Vector3{3, 1, 2}));
  EXPECT_EQ(baked.GetDirection(0.7f), Vector3::Forward());
  EXPECT_EQ(baked.GetClosestTimeOnPath({9, 9, 9}), 0);
}

}  // namespace
}  // namespace Engine::Testing
