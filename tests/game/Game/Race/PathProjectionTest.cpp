// Markers placed on the course ahead of a runner and beside it, once, after the runner measured
// its own place.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/transform.h"
#include "game/Game/Race/PathProjection.h"
#include "tests/game/Game/RaceSceneTestContext.h"

namespace {

using Engine::Vector3;

class PathProjectionTest : public RaceTesting::RaceSceneTestContext {
 protected:
  /// The marker child of a runner, with the PathProjection `fields`.
  static std::string Marker(const std::string& fields) {
    return R"({ "id": "marker", "components": [ { "type": "PathProjection", "fields": )" + fields + " } ] }";
  }
};

TEST_F(PathProjectionTest, TheMarkerLandsAheadOfTheRunnerAndBesideTheCourse) {
  const Engine::VertexPath& course = BakedCourse();
  const float length = course.Length();
  // 3 m before the end on the slope, 2 m to its right (the -z side), facing along it.
  const Vector3 nearEnd = course.GetPointAtTime(1 - 3 / length) + Vector3{0, 0, -2};
  struct Case {
    const char* name;
    Vector3 runner;
    float yaw;
    const char* fields;
    float lateral;
    Vector3 expected;
  };
  const Case cases[] = {
      {"no distance, automatic side: on the runner itself",
       {2, 0, 5},
       0,
       R"({ "projectionDistance": 0 })",
       2,
       {2, 0, 5}},
      {"no distance, a fixed side: on a parallel lane beside the runner",
       {2, 0, 5},
       0,
       R"({ "projectionDistance": 0, "autoLateralDistance": false, "lateralDistance": -3 })",
       -3,
       {-3, 0, 5}},
      {"5 m ahead in the runner's lane", {2, 0, 5}, 0, "{}", 2, {2, 0, 10}},
      {"5 m ahead near the end: clamped to the end point, beside it by the slope's share",
       nearEnd,
       90,
       "{}",
       2,
       {50, 10, 50 - 2 * 30 / std::sqrt(1000.0f)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadRace(RaceTesting::RunnerEntity("runner", c.runner, c.yaw, 10, "", Marker(c.fields)));
    Step();
    const PathProjection& marker = Get<PathProjection>("marker");
    EXPECT_NEAR(marker.LateralDistance(), c.lateral, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(marker.GetTransform().GetPosition(), c.expected), 0, 1e-4f);
  }
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(PathProjectionTest, ItsSideIsTakenAtTheRunnersTimeNotAtTheProjectedOne) {
  // A runner 2 m right of the straight, 2 m before the bend, projects 10 m ahead into the bend:
  // the point is on the centre line there, moved along the straight's right axis (+x).
  LoadRace(RaceTesting::RunnerEntity("runner", {2, 0, 28}, 0, 10, "", Marker(R"({ "projectionDistance": 10 })")));
  Step();
  const Engine::VertexPath& course = Get<Engine::PathCreator>("course").GetVertexPath();
  const Vector3 ahead = course.GetPointAtTime(28 / course.Length() + 10 / course.Length());
  ASSERT_GT(ahead.x, 1);  // well into the bend, where the course's own right axis has turned
  EXPECT_NEAR(Vector3::Distance(Get<PathProjection>("marker").GetTransform().GetPosition(), ahead + Vector3{2, 0, 0}),
              0, 1e-4f);
}

}  // namespace
