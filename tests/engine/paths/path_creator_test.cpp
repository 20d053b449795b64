// The path component read from level data, baked in world space.

#include "engine/paths/path_creator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "engine/core/scene_manager.h"
#include "tests/support/scene_test_context.h"

namespace Engine::Testing {
namespace {

// Loads a PathCreator from a scene written on the fly and checks its fields, its baked path and
// its error reports. Each test passes the component's JSON fields to the loader, which places them
// on an entity at (5, 0, 0) turned 90 degrees about up, then reads the baked path in world space.
// That offset and turn make a bake left in local space give visibly different points.
class PathCreatorTest : public SceneTestContext {
 protected:
  PathCreator& LoadCourse(const std::string& fields) {
    WriteFile("scenes/course.scene.json", R"({ "scene": "course", "entities": [
      { "id": "course", "name": "Course",
        "transform": { "position": [5, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1] },
        "components": [ { "type": "PathCreator", "fields": )" +
                                              fields + R"( } ] } ] })");
    Load("course");
    auto creators = world().FindObjectsOfType<PathCreator>();
    EXPECT_EQ(creators.size(), 1u);
    // EXPECT only records a failure and lets the code run on, so the throw is what keeps front()
    // from being called on an empty vector.
    if (creators.empty()) throw std::runtime_error("no PathCreator");
    return *creators.front();
  }
};

TEST_F(PathCreatorTest, FieldsComeFromLevelDataAndTheBakeIsInWorldSpace) {
  PathCreator& creator = LoadCourse(R"({ "vertexSpacing": 0.25,
      "bezierPath": { "points": [[0, 0, 0], [0, 0, 3], [0, 0, 7], [0, 0, 10]], "isClosed": false } })");
  EXPECT_EQ(creator.vertexSpacing, 0.25f);
  ASSERT_EQ(creator.bezierPath.NumPoints(), 4);
  EXPECT_EQ(creator.bezierPath.GetPointsInSegment(0)[2], (Vector3{0, 0, 7}));

  // Turned 90 degrees about up, the local forward axis is the world's right.
  const VertexPath& path = creator.GetVertexPath();
  EXPECT_NEAR(path.Length(), 10, 1e-4f);
  EXPECT_EQ(path.NumPoints(), 41);
  EXPECT_EQ(path.GetPointAtTime(0), (Vector3{5, 0, 0}));
  EXPECT_EQ(path.GetPointAtTime(1), (Vector3{15, 0, 0}));
  EXPECT_EQ(path.GetDirection(0.5f), Vector3::Right());
  EXPECT_EQ(log_.Count(LogLevel::Error), 0u);

  // Moving the entity leaves the bake where it was until the path is baked again, in place.
  creator.GetTransform().SetPosition({0, 0, 0});
  EXPECT_EQ(path.GetPointAtTime(0), (Vector3{5, 0, 0}));
  creator.Bake();
  EXPECT_EQ(path.GetPointAtTime(0), (Vector3{0, 0, 0}));
}

TEST_F(PathCreatorTest, AutomaticControlsAndAClosedPathFromLevelData) {
  // Anchors sit at indices 0, 3 and 6; the two points after each are placeholders at the origin.
  PathCreator& creator = LoadCourse(R"({ "bezierPath": { "isClosed": true, "controlMode": 1,
      "points": [[0, 0, 0], [0, 0, 0], [0, 0, 0], [0, 0, 20], [0, 0, 0], [0, 0, 0], [10, 0, 10], [0, 0, 0], [0, 0, 0]] } })");
  const VertexPath& path = creator.GetVertexPath();
  EXPECT_TRUE(path.IsClosedLoop());
  // The derived controls make a smooth loop through the three anchors, not a triangle of corners.
  EXPECT_EQ(creator.bezierPath.GetPointsInSegment(0)[3], (Vector3{0, 0, 20}));
  // These two were equal in the level data, so a difference shows that the controls were replaced.
  EXPECT_NE(creator.bezierPath.points[1], creator.bezierPath.points[0]);
  // Straight sides between these anchors would turn by 90 or 135 degrees at a corner, far above
  // the limit of 5.
  float sharpest = 0;
  for (int i = 1; i < path.NumPoints(); ++i)
    sharpest = std::max(sharpest, Vector3::Angle(path.Tangents()[i - 1], path.Tangents()[i]));
  EXPECT_LT(sharpest, 5.0f);
}

TEST_F(PathCreatorTest, BadPathDataIsReportedWithTheFieldAndBakesAPoint) {
  struct Case {
    const char* fields;
    const char* field;
  };
  for (const Case& c :
       {Case{R"({ "bezierPath": { "points": [[0, 0, 0], [0, 0, 1], [0, 0, 2], [0, 0, 3], [0, 0, 4]] } })",
             "'bezierPath.points'"},
        Case{R"({ "vertexSpacing": 0 })", "'vertexSpacing'"}}) {
    // Without this, errors logged for the previous case could satisfy the checks of the next one.
    log_.Clear();
    PathCreator& creator = LoadCourse(c.fields);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, c.field)) << c.fields;
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "PathCreator on 'Course'")) << c.fields;
    const VertexPath& path = creator.GetVertexPath();
    EXPECT_GE(path.NumPoints(), 2) << c.fields;
    EXPECT_EQ(path.GetPointAtTime(0), (Vector3{5, 0, 0})) << c.fields;
  }
}

/// The threads of this process, as the system lists them.
size_t ThreadCount() {
  return static_cast<size_t>(
      std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator()));
}

// A course loaded behind a loading screen is baked by the worker pool before the scene wakes, and
// its closest-point index by another job: the workers were made with the world, so the process
// has as many threads at every frame of the load, and the bake is the one a synchronous load makes.
TEST_F(PathCreatorTest, AnAsynchronousLoadBakesOnTheWorkersAndStartsNoThreadDuringItsFrames) {
  const std::string fields = R"({ "vertexSpacing": 0.05,
      "bezierPath": { "points": [[0, 0, 0], [0, 0, 30], [40, 0, 70], [40, 0, 100]], "isClosed": false } })";
  const VertexPath& synchronous = LoadCourse(fields).GetVertexPath();
  const Vector3 probe{12, 0, 40};
  const float expectedTime = synchronous.GetClosestTimeOnPath(probe);
  const int expectedPoints = synchronous.NumPoints();

  const size_t threads = ThreadCount();
  auto operation = world().Scenes().LoadSceneAsync("course");
  int frames = 0;
  for (; !operation->IsDone() && frames < 60; ++frames) {
    Step();
    ASSERT_EQ(ThreadCount(), threads) << "frame " << frames;
  }
  ASSERT_TRUE(operation->IsDone());
  const VertexPath& path = world().FindObjectOfType<PathCreator>()->GetVertexPath();
  EXPECT_EQ(path.NumPoints(), expectedPoints);
  EXPECT_EQ(path.GetClosestTimeOnPath(probe), expectedTime);
  for (int more = 0; more < 30; ++more) {
    Step();
    ASSERT_EQ(ThreadCount(), threads) << "frame " << frames + more << " after the wake";
  }
}

}  // namespace
}  // namespace Engine::Testing
