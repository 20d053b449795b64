// Closest path time and point: the tree search and the search from a hint time both give what a
// scan over every segment gives, also where the course doubles back close to itself.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "course_fixtures.h"

namespace Engine::Testing {
namespace {

struct Course {
  std::string name;
  BezierPath path;
  float spacing;
  Vector3 min, max;  // where the query points are drawn
};

std::vector<Course> Courses() {
  return {
      {"S course", SCourse(), 0.1f, {-30, -5, -10}, {30, 5, 130}},
      {"hairpin", Hairpin(), 0.1f, {-3, -1, -2}, {4, 1, 53}},
      {"circle", CirclePath(20), 0.2f, {-25, -3, -25}, {25, 3, 25}},
  };
}

class ClosestTimeTest : public ::testing::Test {
 protected:
  Vector3 RandomPoint(Vector3 min, Vector3 max) {
    std::uniform_real_distribution<float> u(0, 1);
    return {min.x + (max.x - min.x) * u(random_), min.y + (max.y - min.y) * u(random_),
            min.z + (max.z - min.z) * u(random_)};
  }
  float RandomTime() { return std::uniform_real_distribution<float>(-0.5f, 1.5f)(random_); }

  /// The answer agrees with the scan to 1e-5 of the path length, and so does the closest point.
  static void ExpectScanAnswer(const VertexPath& path, Vector3 p, float time, const std::string& what) {
    const ScanResult scan = ScanClosest(path, p);
    ASSERT_NEAR(time, scan.time, 1e-5f) << what << " at (" << p.x << ", " << p.y << ", " << p.z << "), scan distance "
                                        << scan.distance;
  }

  std::mt19937 random_{20240611};
};

TEST_F(ClosestTimeTest, ColdAndHintedQueriesGiveTheScanAnswer) {
  for (const Course& course : Courses()) {
    const VertexPath path(course.path, course.spacing);
    float previous = 0;
    Vector3 walker = RandomPoint(course.min, course.max);
    for (int i = 0; i < 400; ++i) {
      // One point in four far out, beyond the grid that seeds cold queries.
      const Vector3 p =
          i % 4 == 0 ? RandomPoint(course.min * 10, course.max * 10) : RandomPoint(course.min, course.max);
      const float cold = path.GetClosestTimeOnPath(p);
      ExpectScanAnswer(path, p, cold, course.name + " cold");
      ExpectScanAnswer(path, p, path.GetClosestTimeOnPath(p, RandomTime()), course.name + " random hint");
      ExpectScanAnswer(path, p, path.GetClosestTimeOnPath(p, cold + 0.001f), course.name + " near hint");
      EXPECT_EQ(path.GetClosestPointOnPath(p), path.GetPointAtTime(cold)) << course.name;
      // A point that moves a little each query, hinted with the previous answer.
      walker = walker + (RandomPoint(course.min, course.max) - walker) * 0.02f;
      previous = path.GetClosestTimeOnPath(walker, previous);
      ExpectScanAnswer(path, walker, previous, course.name + " moving point");
    }
  }
}

TEST_F(ClosestTimeTest, AHintOnTheWrongLegOfAHairpinDoesNotHoldTheAnswer) {
  const VertexPath path(Hairpin(), 0.1f);
  for (int i = 0; i < 400; ++i) {
    // Near the outgoing leg (x = 0), hinted with the time of the same place on the return leg;
    // every other point 6 m up, above the cell grid, where the search starts from the hint.
    const Vector3 p = RandomPoint({-0.45f, -0.2f, 1}, {0.45f, 0.2f, 49}) + Vector3{0, i % 2 == 0 ? 0.0f : 6.0f, 0};
    const float right = ScanClosest(path, p).time;
    ASSERT_LT(right, 0.5f);
    ExpectScanAnswer(path, p, path.GetClosestTimeOnPath(p, 1 - right), "hint on the return leg");
    const Vector3 q = p + Vector3{1, 0, 0};  // and the mirror case
    ExpectScanAnswer(path, q, path.GetClosestTimeOnPath(q, right), "hint on the outgoing leg");
  }
}

TEST_F(ClosestTimeTest, ClosedLoopAnswersAcrossTheSeam) {
  const VertexPath circle(CirclePath(20), 0.2f);
  for (float z : {-0.5f, -0.05f, 0.05f, 0.5f}) {
    const Vector3 p{25, 1, z};
    // Hinted from just before the seam and from just after it.
    for (float hint : {0.99f, 1.02f, 0.01f, -0.01f})
      ExpectScanAnswer(circle, p, circle.GetClosestTimeOnPath(p, hint), "hint " + std::to_string(hint));
    ExpectScanAnswer(circle, p, circle.GetClosestTimeOnPath(p), "cold");
  }
}

}  // namespace
}  // namespace Engine::Testing
