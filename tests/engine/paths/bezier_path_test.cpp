// The point layout of Bezier paths, their cubic segments and the automatic control mode.

#include <gtest/gtest.h>

#include "course_fixtures.h"
#include "engine/paths/cubic_bezier.h"

namespace Engine::Testing {
namespace {

// Checks how a flat point list is read as a chain of cubic segments, and the cubic formulas
// beneath it. Anchors sit at every third index with two controls between them, so an open path of
// n segments holds 3n + 1 points and a closed one 3n, its last segment ending on the first anchor.
// Validate decides whether a count fits before segments are asked for.
TEST(BezierPathTest, LayoutOfOpenAndClosedPaths) {
  struct Case {
    int points;
    bool closed;
    bool valid;
    int segments;
  };
  // Open 7 is 3 * 2 + 1, so two segments; closed 6 is 3 * 2, also two. Open 1 has no segment, and
  // closed 3 is refused although it divides by three, so a loop needs at least two segments.
  for (const Case& c :
       {Case{4, false, true, 1}, Case{7, false, true, 2}, Case{6, true, true, 2}, Case{9, true, true, 3},
        Case{5, false, false, 0}, Case{1, false, false, 0}, Case{3, true, false, 0}, Case{7, true, false, 0}}) {
    BezierPath path;
    path.isClosed = c.closed;
    path.points.resize(c.points);
    const Status status = path.Validate();
    EXPECT_EQ(status.has_value(), c.valid) << c.points << (c.closed ? " closed" : " open");
    if (!status.has_value()) {
      EXPECT_NE(status.error().message.find(std::to_string(c.points)), std::string::npos) << status.error().message;
      continue;
    }
    EXPECT_EQ(path.NumSegments(), c.segments);
    EXPECT_EQ(path.NumAnchors(), c.closed ? c.segments : c.segments + 1);
  }
}

TEST(BezierPathTest, SegmentsShareAnchorsAndTheClosingSegmentReturnsToTheStart) {
  BezierPath path;
  path.isClosed = true;
  path.points.clear();
  // Each point carries its index as x, so a wrongly picked point shows up as a wrong value.
  for (int i = 0; i < 6; ++i) path.points.push_back({static_cast<float>(i), 0, 0});
  const auto first = path.GetPointsInSegment(0), last = path.GetPointsInSegment(1);
  EXPECT_EQ(first[0], path.points[0]);
  EXPECT_EQ(first[3], path.points[3]);
  EXPECT_EQ(last[0], path.points[3]);
  EXPECT_EQ(last[2], path.points[5]);
  EXPECT_EQ(last[3], path.points[0]);
}

TEST(BezierPathTest, CubicPointAndDerivative) {
  const Vector3 p0{0, 0, 0}, p1{0, 3, 0}, p2{6, 3, 1}, p3{6, 0, 2};
  EXPECT_EQ(CubicBezier::EvaluateCurve(p0, p1, p2, p3, 0), p0);
  EXPECT_EQ(CubicBezier::EvaluateCurve(p0, p1, p2, p3, 1), p3);
  // At one half the weights are 1/8, 3/8, 3/8, 1/8: x = (18 + 6) / 8 = 3, y = (9 + 9) / 8 = 2.25,
  // z = (3 + 2) / 8 = 0.625.
  EXPECT_EQ(CubicBezier::EvaluateCurve(p0, p1, p2, p3, 0.5f), (Vector3{3, 2.25f, 0.625f}));
  EXPECT_EQ(CubicBezier::EvaluateCurveDerivative(p0, p1, p2, p3, 0), (p1 - p0) * 3);
  EXPECT_EQ(CubicBezier::EvaluateCurveDerivative(p0, p1, p2, p3, 1), (p3 - p2) * 3);
  const float h = 1e-3f;
  // A central difference checks the derivative inside the curve, independently of its formula.
  const Vector3 slope =
      (CubicBezier::EvaluateCurve(p0, p1, p2, p3, 0.3f + h) - CubicBezier::EvaluateCurve(p0, p1, p2, p3, 0.3f - h)) /
      (2 * h);
  EXPECT_LT(Vector3::Distance(slope, CubicBezier::EvaluateCurveDerivative(p0, p1, p2, p3, 0.3f)), 1e-2f);
}

TEST(BezierPathTest, AutomaticControlsKeepAnchorsAndMakeTheCurveSmooth) {
  const std::vector<Vector3> anchors = {{0, 0, 0}, {10, 0, 10}, {0, 2, 20}, {-10, 0, 10}};
  for (bool closed : {false, true}) {
    const BezierPath path = ThroughAnchors(anchors, closed);
    ASSERT_TRUE(path.Validate().has_value());
    // Neighbouring segments are compared in pairs: four anchors give three segments when open, so
    // anchors 1 and 2 are checked, and four when closed, which adds anchor 3.
    for (int s = 0; s + 1 < path.NumSegments(); ++s) {
      const auto a = path.GetPointsInSegment(s), b = path.GetPointsInSegment(s + 1);
      EXPECT_EQ(a[3], anchors[s + 1]);
      // The controls on both sides of an inner anchor are in line with it.
      EXPECT_GT(Vector3::Dot((a[3] - a[2]).Normalized(), (b[1] - b[0]).Normalized()), 0.9999f)
          << (closed ? "closed" : "open") << " anchor " << s + 1;
    }
  }
}

}  // namespace
}  // namespace Engine::Testing
