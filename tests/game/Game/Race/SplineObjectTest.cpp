// Objects snapped onto the course by the level editor: placement, path time, projections, and
// staying put during play.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/paths/path_creator.h"
#include "game/Game/Race/SplineObject.h"
#include "tests/engine/math/math_printers.h"
#include "tests/game/Game/RaceCourse.h"
#include "tests/support/scene_test_context.h"

namespace {

using Engine::Vector3;

std::string Array(Vector3 v) {
  return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}

class SplineObjectTest : public Engine::Testing::SceneTestContext {
 protected:
  /// Loads the race course and one object dropped at `position` with the given SplineObject fields.
  SplineObject& Drop(Vector3 position, const std::string& fields = R"({ "pathCreator": "course#PathCreator" })") {
    WriteFile("scenes/course.scene.json", R"({ "scene": "course", "entities": [ )" + RaceTesting::RaceCourseEntity() +
                                              R"(, { "id": "giant", "transform": { "position": )" + Array(position) +
                                              R"( }, "components": [ { "type": "SplineObject", "fields": )" + fields +
                                              " } ] } ] }");
    Load("course");
    auto objects = world().FindObjectsOfType<SplineObject>(true);
    if (objects.size() != 1) throw std::runtime_error("expected one SplineObject");
    return *objects.front();
  }
  const Engine::VertexPath& Course() { return world().FindObjectOfType<Engine::PathCreator>()->GetVertexPath(); }
  static float Near(Vector3 a, Vector3 b) { return Vector3::Distance(a, b); }
};

TEST_F(SplineObjectTest, PlacementSnapsOntoTheCourseUprightAlongItThenAppliesTheOffsets) {
  // The course runs along +z for 30 m, bends right through a quarter circle about (20, 0, 30) of
  // radius 20, then climbs along +x.
  const float r = 20, s = 0.70710678f;
  const Vector3 bendPoint = {20 - r * s, 0, 30 + r * s};
  const Vector3 bendForward = {s, 0, s};
  struct Case {
    const char* name;
    Vector3 dropped;
    const char* offsets;
    Vector3 position, forward, up;
  } cases[] = {
      {"1 m beside the straight", {1, 0, 10}, "", {0, 0, 10}, {0, 0, 1}, {0, 1, 0}},
      {"offset 2 along its own x", {1, 0, 10}, R"(, "offset": [2, 0, 0])", {2, 0, 10}, {0, 0, 1}, {0, 1, 0}},
      {"turned a quarter to the right after standing up",
       {-1, 0, 10},
       R"(, "rotationOffset": [0, 90, 0])",
       {0, 0, 10},
       {1, 0, 0},
       {0, 1, 0}},
      // Right of the direction of travel is the inside of this bend.
      {"offset 2 in the bend",
       bendPoint + Vector3{-s, 0, s},
       R"(, "offset": [2, 0, 0])",
       bendPoint + Vector3{s, 0, -s} * 2,
       bendForward,
       {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SplineObject& object = Drop(c.dropped, R"({ "pathCreator": "course#PathCreator")" + std::string(c.offsets) + " }");
    object.UpdatePosition(false);
    const Engine::Transform& transform = object.GetTransform();
    EXPECT_LT(Near(transform.GetPosition(), c.position), 0.01f) << ::testing::PrintToString(transform.GetPosition());
    EXPECT_LT(Near(transform.Forward(), c.forward), 1e-3f) << ::testing::PrintToString(transform.Forward());
    EXPECT_LT(Near(transform.Up(), c.up), 1e-3f) << ::testing::PrintToString(transform.Up());
    EXPECT_TRUE(Vector3::ExactlyEqual(object.previousPosition, transform.GetPosition()));
    // T is the course point the object was dropped nearest to, wherever the offset put it.
    EXPECT_EQ(Course().GetPointAtTime(object.T()), Course().GetClosestPointOnPath(c.dropped));
    EXPECT_LT(
        Near(object.ProjectOnPath(transform.GetPosition() + Vector3{0, 0.5f, 0}), Course().GetPointAtTime(object.T())),
        0.01f);
  }
}

TEST_F(SplineObjectTest, OnlyAMovedObjectIsPlacedAgainUnlessForced) {
  SplineObject& object = Drop({1, 0, 10});
  Engine::Transform& transform = object.GetTransform();
  object.UpdatePosition(false);
  const float placedT = object.T();
  EXPECT_NEAR(placedT * Course().Length(), 10, 0.01f);

  // Moved along the course in the editor: a new path time.
  transform.SetPosition({0.5f, 0, 20});
  object.UpdatePosition(false);
  EXPECT_NEAR(object.T() * Course().Length(), 20, 0.01f);
  EXPECT_LT(Near(transform.GetPosition(), {0, 0, 20}), 1e-4f);

  struct Case {
    const char* name;
    float moved;  // metres off the course, from the last placement
    bool force;
    bool placed;
  } cases[] = {
      {"less than the equality threshold", 5e-6f, false, false},
      {"less than the threshold, forced", 5e-6f, true, true},
      {"more than the threshold", 2e-5f, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vector3 last = object.previousPosition;
    const Vector3 moved = last + Vector3{c.moved, 0, 0};
    transform.SetPosition(moved);
    object.UpdatePosition(c.force);
    if (c.placed) {
      EXPECT_TRUE(Vector3::ExactlyEqual(transform.GetPosition(), last));
    } else {
      EXPECT_TRUE(Vector3::ExactlyEqual(transform.GetPosition(), moved));
      EXPECT_TRUE(Vector3::ExactlyEqual(object.previousPosition, last));
    }
  }
}

TEST_F(SplineObjectTest, DuringPlayItDisablesItselfAndKeepsTheStoredPlacement) {
  SplineObject& object = Drop({3, 0, 12}, R"({ "pathCreator": "course#PathCreator", "T": 0.25, "offset": [1, 0, 0],
      "previousPosition": [3, 0, 12] })");
  Step(3);
  EXPECT_FALSE(object.IsEnabled());
  EXPECT_EQ(object.T(), 0.25f);
  EXPECT_TRUE(Vector3::ExactlyEqual(object.GetTransform().GetPosition(), {3, 0, 12}));
  // The giants and rivals still project onto the course through it.
  EXPECT_LT(Near(object.Project({-2, 0, 5}), {1, 0, 5}), 1e-4f);
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(SplineObjectTest, WithoutACourseNothingIsPlacedAndTheEditorFindsOneAbove) {
  SplineObject& object = Drop({1, 0, 10}, "{}");
  object.UpdatePosition(true);
  EXPECT_TRUE(Vector3::ExactlyEqual(object.GetTransform().GetPosition(), {1, 0, 10}));
  EXPECT_EQ(object.T(), 0);
  object.OnEditorEnable();
  EXPECT_TRUE(object.pathCreator.IsMissing());  // the course is neither on the entity nor above it

  Engine::PathCreator& course = *world().FindObjectOfType<Engine::PathCreator>();
  object.GetTransform().SetParent(&course.GetTransform());
  object.OnEditorEnable();
  EXPECT_EQ(object.pathCreator.Get(), &course);
  object.UpdatePosition(false);
  EXPECT_LT(Near(object.GetTransform().GetPosition(), {0, 0, 10}), 1e-4f);
}

}  // namespace
