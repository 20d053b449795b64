/*
 * Checks 3D vector maths in a left-handed system, with angles in degrees. Vector equality is
 * tolerant, treating points less than 1e-5 apart as the same, so results that must match bit for
 * bit go through ExactlyEqual instead. Zero and near-zero vectors get defined results in
 * normalizing, angles and projection, and those cases sit beside the ordinary ones.
 */
#include "engine/math/vector3.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/math/math_printers.h"

namespace Engine {
namespace {

TEST(Vector3Test, EqualityToleratesSquaredDistanceBelowThreshold) {
  // 1e-5f squared rounds to exactly the threshold, so it is the first offset that is unequal.
  const float belowLimit = std::nextafter(1e-5f, 0.0f);
  const struct {
    Vector3 offset;
    bool equal;
  } cases[] = {
      {{0, 0, 0}, true},
      {{belowLimit, 0, 0}, true},
      {{1e-5f, 0, 0}, false},
      {{0, 0, -1e-5f}, false},
      {{5.7e-6f, 5.7e-6f, 5.7e-6f}, true},   // 9.75e-11 summed over three axes
      {{5.8e-6f, 5.8e-6f, 5.8e-6f}, false},  // 1.009e-10
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.offset));
    const Vector3 origin;
    EXPECT_EQ(origin == c.offset, c.equal);
    EXPECT_EQ(origin != c.offset, !c.equal);
    // The comparison must give the same answer with the operands swapped.
    EXPECT_EQ(c.offset == origin, c.equal);
  }
  const Vector3 point{1, -2, 3};
  // Away from the origin the tolerance still applies to the difference, not to the size of the
  // coordinates.
  EXPECT_TRUE((point == point + Vector3{5e-6f, 0, 0}));
  EXPECT_FALSE((point == point + Vector3{2e-5f, 0, 0}));
}

TEST(Vector3Test, ExactlyEqualSeesDifferencesThatEqualityTolerates) {
  const Vector3 a{1, 2, 3};
  // The next float after 3 is about 2.4e-7 away, far inside the tolerance of == but a different
  // value to ExactlyEqual.
  const Vector3 b{1, 2, std::nextafter(3.0f, 4.0f)};
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(Vector3::ExactlyEqual(a, b));
  EXPECT_TRUE(Vector3::ExactlyEqual(a, Vector3{1, 2, 3}));
}

TEST(Vector3Test, CrossFollowsLeftHandedAxes) {
  const struct {
    Vector3 a, b, expected;
  } cases[] = {
      {Vector3::Up(), Vector3::Forward(), Vector3::Right()},
      {Vector3::Forward(), Vector3::Up(), Vector3::Left()},
      {Vector3::Right(), Vector3::Up(), Vector3::Forward()},
      {Vector3::Forward(), Vector3::Right(), Vector3::Up()},
      {{1, 2, 3}, {4, 5, 6}, {-3, 6, -3}},
      {{1, 2, 3}, {2, 4, 6}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.a) + " x " + testing::PrintToString(c.b));
    // The formula is the usual one: {1, 2, 3} x {4, 5, 6} = (12 - 15, 12 - 6, 5 - 8). Parallel
    // vectors give zero.
    EXPECT_EQ(Vector3::Cross(c.a, c.b), c.expected);
  }
}

TEST(Vector3Test, IndexReadsAndWritesComponents) {
  Vector3 v{1, 2, 3};
  v[1] = 7;
  // Reading through a const reference selects the const index operator, while the write above used
  // the mutable one.
  const Vector3& view = v;
  EXPECT_EQ(view[0], 1);
  EXPECT_EQ(view[1], 7);
  EXPECT_EQ(view[2], 3);
  EXPECT_TRUE(Vector3::ExactlyEqual(v, Vector3{1, 7, 3}));
}

// The suite name ends in DeathTest because googletest runs such suites before the others. Both
// ends of the range are tried, one past the last component and one before the first.
TEST(Vector3DeathTest, IndexOutOfRangeAsserts) {
  Vector3 v;
  EXPECT_DEBUG_DEATH(v[3] = 1, "out of range");
  EXPECT_DEBUG_DEATH(v[-1] = 1, "out of range");
}

TEST(Vector3Test, ArithmeticOperators) {
  Vector3 v{1, 2, 3};
  EXPECT_EQ((v + Vector3{1, 1, 1}), (Vector3{2, 3, 4}));
  EXPECT_EQ((v - Vector3{1, 1, 1}), (Vector3{0, 1, 2}));
  EXPECT_EQ(-v, (Vector3{-1, -2, -3}));
  EXPECT_EQ(v * 2, (Vector3{2, 4, 6}));
  EXPECT_EQ(2 * v, (Vector3{2, 4, 6}));
  EXPECT_EQ(v / 2, (Vector3{0.5f, 1, 1.5f}));
  // The steps chain: {2, 2, 3}, {2, 1, 3}, {4, 2, 6}, then {1, 0.5, 1.5}.
  v += {1, 0, 0};
  v -= {0, 1, 0};
  v *= 2;
  v /= 4;
  EXPECT_EQ(v, (Vector3{1, 0.5f, 1.5f}));
}

TEST(Vector3Test, NormalizedGivesUnitLengthOrZeroForTinyVectors) {
  EXPECT_EQ((Vector3{3, 0, 4}).Normalized(), (Vector3{0.6f, 0, 0.8f}));
  EXPECT_FLOAT_EQ((Vector3{3, 0, 4}).Magnitude(), 5);
  EXPECT_FLOAT_EQ((Vector3{3, 0, 4}).SqrMagnitude(), 25);
  // Tiny but well above float resolution, so only the 1e-5 cut-off makes it zero.
  EXPECT_TRUE(Vector3::ExactlyEqual((Vector3{9e-6f, 0, 0}).Normalized(), Vector3::Zero()));
  // Just above the cut-off the vector is scaled to full length.
  EXPECT_FLOAT_EQ((Vector3{2e-5f, 0, 0}).Normalized().x, 1);
}

TEST(Vector3Test, AnglesInDegreesWithSignAboutAxis) {
  const struct {
    Vector3 from, to, axis;
    float angle, signedAngle;
  } cases[] = {
      {Vector3::Forward(), Vector3::Right(), Vector3::Up(), 90, 90},
      {Vector3::Forward(), Vector3::Left(), Vector3::Up(), 90, -90},
      {Vector3::Forward(), Vector3::Right(), Vector3::Down(), 90, -90},
      {Vector3::Forward(), {1, 0, 1}, Vector3::Up(), 45, 45},
      {Vector3::Forward(), Vector3::Back(), Vector3::Up(), 180, 180},
      {Vector3::Forward(), {0, 0, 5}, Vector3::Up(), 0, 0},
      {Vector3::Zero(), Vector3::Forward(), Vector3::Up(), 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.from) + " to " + testing::PrintToString(c.to));
    EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-4);
    // The sign says which way the turn runs about the axis, so replacing Up with Down flips 90 to
    // -90. Opposite vectors have a zero cross product and no side; they read as +180.
    EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.signedAngle, 1e-4);
  }
}

TEST(Vector3Test, AngleOfParallelVectorsIsZeroNotNan) {
  // The cosine of v against 3v and -3v rounds to just outside [-1, 1].
  const Vector3 v{0.3f, -1.89f, 1.27f};
  // A NaN fails EXPECT_NEAR, so these lines also catch an arc cosine taken outside its domain. The
  // tolerance is wide because the arc cosine magnifies rounding near 1 and -1.
  EXPECT_NEAR(Vector3::Angle(v, 3 * v), 0, 0.05);
  EXPECT_NEAR(Vector3::Angle(v, -3 * v), 180, 0.05);
  EXPECT_NEAR(Vector3::Angle(v, v), 0, 0.05);
}

TEST(Vector3Test, LerpClampsAndLerpUnclampedExtrapolates) {
  const Vector3 a{0, 0, 0}, b{2, 4, 6};
  EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), (Vector3{1, 2, 3}));
  EXPECT_EQ(Vector3::Lerp(a, b, 2), b);
  EXPECT_EQ(Vector3::Lerp(a, b, -1), a);
  // Without the clamp t = 2 goes as far beyond b as b is from a.
  EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2), (Vector3{4, 8, 12}));
  EXPECT_EQ(Vector3::LerpUnclamped(a, b, -0.5f), (Vector3{-1, -2, -3}));
}

TEST(Vector3Test, MoveTowardsStepsWithoutOvershooting) {
  const Vector3 target{0, 0, 10};
  EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), target, 3), (Vector3{0, 0, 3}));
  // Only 1 is left and the step is 3, so the result is the target itself, not {0, 0, 12}.
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 9}, target, 3), target);
  EXPECT_EQ(Vector3::MoveTowards(target, target, 3), target);
  // The distance is 5, so a step of 2.5 covers half of it along the straight line, not 2.5 on each
  // axis.
  EXPECT_EQ(Vector3::MoveTowards({3, 4, 10}, target, 2.5f), (Vector3{1.5f, 2, 10}));
}

TEST(Vector3Test, ProjectionOntoNormalAndPlane) {
  const Vector3 v{1, 2, 3};
  EXPECT_EQ(Vector3::Project(v, {0, 5, 0}), (Vector3{0, 2, 0}));
  // The normal need not have unit length: the dot product 3 divided by the squared length 2 gives
  // 1.5 times {1, 1, 0}.
  EXPECT_EQ(Vector3::Project(v, {1, 1, 0}), (Vector3{1.5f, 1.5f, 0}));
  EXPECT_EQ(Vector3::ProjectOnPlane(v, {0, 5, 0}), (Vector3{1, 0, 3}));
  // A zero normal has no direction: nothing is projected onto it, and the plane version below
  // returns v unchanged.
  EXPECT_TRUE(Vector3::ExactlyEqual(Vector3::Project(v, Vector3::Zero()), Vector3::Zero()));
  EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::Zero()), v);
}

TEST(Vector3Test, ComponentWiseScaleMinMax) {
  const Vector3 a{1, -2, 3}, b{-4, 5, 2};
  EXPECT_EQ(Vector3::Scale(a, b), (Vector3{-4, -10, 6}));
  // Each component is chosen on its own, so the result can mix parts of both vectors.
  EXPECT_EQ(Vector3::Min(a, b), (Vector3{-4, -2, 2}));
  EXPECT_EQ(Vector3::Max(a, b), (Vector3{1, 5, 3}));
  EXPECT_FLOAT_EQ(Vector3::Distance(a, b), std::sqrt(25.0f + 49 + 1));
  EXPECT_FLOAT_EQ(Vector3::Dot(a, b), -4 - 10 + 6);
}

}  // namespace
}  // namespace Engine
