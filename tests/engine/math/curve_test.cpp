#include "engine/math/curve.h"

#include <gtest/gtest.h>

#include <limits>

namespace Engine {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(AnimationCurveTest, EmptyAndSingleKeyCurvesAreConstant) {
  const AnimationCurve empty;
  EXPECT_EQ(empty.Length(), 0);
  EXPECT_EQ(empty.Evaluate(-1), 0);
  EXPECT_EQ(empty.Evaluate(3), 0);
  const AnimationCurve single{Keyframe{2, 7, 5, 5}};
  for (const float t : {-10.0f, 2.0f, 2.5f, 100.0f}) EXPECT_EQ(single.Evaluate(t), 7) << t;
}

TEST(AnimationCurveTest, EvaluatesCubicHermiteScaledBySegmentDuration) {
  // Segment [1, 3]: values 2 -> 1, out slope 3 on the left, in slope -1 on the right; then a
  // flat segment to (4, 1). Expected values worked by hand from the Hermite basis with the
  // tangents multiplied by the duration 2.
  const AnimationCurve curve{Keyframe{1, 2, 0, 3}, Keyframe{3, 1, -1, 0}, Keyframe{4, 1, 0, 0}};
  const struct {
    float time, value;
  } cases[] = {
      // Before the first key: its value, not an extrapolation of its slope.
      {-5, 2},
      {1, 2},
      // s = 1/4, 1/2 and 3/4 into the first segment.
      {1.5f, 2.78125f},
      {2, 2.5f},
      {2.5f, 1.71875f},
      {3, 1},
      {3.5f, 1},
      {4, 1},
      // After the last key: its value.
      {9, 1},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5) << "time " << c.time;
  }
}

TEST(AnimationCurveTest, InfiniteTangentHoldsLeftValue) {
  const struct {
    const char* name;
    Keyframe left, right;
  } cases[] = {
      {"left out tangent", {0, 1, 0, kInf}, {2, 5, 0, 0}},
      {"right in tangent", {0, 1, 0, 0}, {2, 5, kInf, 0}},
      {"negative infinity", {0, 1, 0, -kInf}, {2, 5, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const AnimationCurve curve{c.left, c.right};
    EXPECT_EQ(curve.Evaluate(0), 1);
    EXPECT_EQ(curve.Evaluate(1), 1);
    EXPECT_EQ(curve.Evaluate(1.99f), 1);
    EXPECT_EQ(curve.Evaluate(2), 5);
  }
}

TEST(AnimationCurveTest, KeysAreKeptSortedByTime) {
  AnimationCurve curve{Keyframe{2, 20}, Keyframe{0, 0}, Keyframe{1, 10}};
  ASSERT_EQ(curve.Length(), 3);
  EXPECT_EQ(curve.Keys()[0].time, 0);
  EXPECT_EQ(curve.Keys()[2].time, 2);
  EXPECT_EQ(curve.AddKey(Keyframe{1.5f, 15}), 2);
  EXPECT_EQ(curve.AddKey(Keyframe{-1, -10}), 0);
  EXPECT_EQ(curve.AddKey(Keyframe{5, 50}), 5);
  // A second key at an existing time is refused and leaves the curve as it was.
  EXPECT_EQ(curve.AddKey(Keyframe{1, 99}), -1);
  ASSERT_EQ(curve.Length(), 6);
  for (int i = 0; i < curve.Length(); ++i) {
    EXPECT_EQ(curve.Keys()[i].value, curve.Keys()[i].time * 10) << "key " << i;
  }
  EXPECT_EQ(curve.Evaluate(1.5f), 15);
}

TEST(AnimationCurveTest, LinearEaseInOutAndConstantShapes) {
  const AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 4);
  const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 2, 4);
  const AnimationCurve constant = AnimationCurve::Constant(1, 3, 6);
  const struct {
    float time, linear, ease, constant;
  } cases[] = {
      {-1, 0, 0, 6}, {0.5f, 1, 0.625f, 6}, {1, 2, 2, 6}, {1.5f, 3, 3.375f, 6}, {2, 4, 4, 6}, {3, 4, 4, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    EXPECT_NEAR(linear.Evaluate(c.time), c.linear, 1e-5);
    EXPECT_NEAR(ease.Evaluate(c.time), c.ease, 1e-5);
    EXPECT_NEAR(constant.Evaluate(c.time), c.constant, 1e-5);
  }
  const AnimationCurve instant = AnimationCurve::Linear(1, 3, 1, 8);
  ASSERT_EQ(instant.Length(), 1);
  EXPECT_EQ(instant.Evaluate(5), 3);
}

}  // namespace
}  // namespace Engine
