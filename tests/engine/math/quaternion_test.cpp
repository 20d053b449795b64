/*
 * Checks the rotation rules the rest of the maths relies on: left-handed axes, the Euler order z,
 * x, y, and products that apply the right operand first. The tests run tables of inputs, building
 * a rotation, applying it to a known vector and comparing the result with a hand-worked one.
 * Quaternion equality means "same rotation within a tolerance", so q and -q count as equal, and
 * unit length is checked separately where a factory or an interpolation has to guarantee it. Where
 * several answers would map the vector correctly, the angle from identity is checked too.
 */
#include "engine/math/quaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/math/mathf.h"
#include "tests/engine/math/math_printers.h"

namespace Engine {
namespace {

// Goes through googletest's value printer, so a vector can be joined into a trace message as a
// string.
std::string Describe(Vector3 v) { return testing::PrintToString(v); }

// Flipping the sign of all four components leaves the rotation unchanged but flips the sign of a
// dot product with it. The tests use this to show that interpolation, angle and equality ignore
// that sign.
Quaternion Negated(Quaternion q) { return {-q.x, -q.y, -q.z, -q.w}; }

// The dot product of a quaternion with itself is its squared length, which must be 1 if q * v is
// to keep the length of v.
float Length(Quaternion q) { return std::sqrt(Quaternion::Dot(q, q)); }

TEST(QuaternionTest, EulerAxesFollowLeftHandedConventions) {
  const struct {
    Vector3 euler, input, expected;
  } cases[] = {
      {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
      {{0, -90, 0}, Vector3::Forward(), Vector3::Left()},
      {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},
      {{0, 0, 90}, Vector3::Right(), Vector3::Up()},
      {{0, 0, 0}, {1, 2, 3}, {1, 2, 3}},
      // Order: z first, then x, then y, about world axes.
      {{0, 90, 90}, Vector3::Right(), Vector3::Up()},
      {{90, 90, 0}, Vector3::Right(), Vector3::Back()},
      {{90, 90, 0}, Vector3::Forward(), Vector3::Down()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("Euler" + Describe(c.euler) + " * " + Describe(c.input));
    // For {0, 90, 90} on Right, the z turn takes Right to Up and the y turn leaves Up alone. With
    // y first, Right would go to Back and stay there, so the row tells the two orders apart.
    EXPECT_EQ(Quaternion::Euler(c.euler) * c.input, c.expected);
    // The overload taking three floats must agree with the one taking a vector, argument for
    // argument.
    EXPECT_EQ(Quaternion::Euler(c.euler.x, c.euler.y, c.euler.z) * c.input, c.expected);
  }
}

TEST(QuaternionTest, EulerComposesWorldAxisTurnsYThenXThenZ) {
  // The rightmost factor acts on a vector first, so the z turn is written last although it happens
  // first.
  const Quaternion composed = Quaternion::AngleAxis(45, Vector3::Up()) * Quaternion::AngleAxis(30, Vector3::Right()) *
                              Quaternion::AngleAxis(60, Vector3::Forward());
  EXPECT_EQ(Quaternion::Euler(30, 45, 60), composed);
  // Swapping x and z has to change the rotation; otherwise the comparison above could not notice
  // mixed-up arguments.
  EXPECT_NE(Quaternion::Euler(30, 45, 60), Quaternion::Euler(60, 45, 30));
}

TEST(QuaternionTest, EulerAnglesReadBackInCanonicalRange) {
  const struct {
    Vector3 input, expected;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{30, 45, 60}, {30, 45, 60}},
      {{-90, 0, 0}, {270, 0, 0}},
      {{-30, -45, -60}, {330, 315, 300}},
      {{10, 370, 720}, {10, 10, 0}},
      {{0, 0, 180}, {0, 0, 180}},
      // x beyond +-90 reads back as the equivalent rotation with x in [-90, 90].
      {{120, 0, 0}, {60, 180, 180}},
      // At x = +-90 y and z turn about the same axis; the read-back puts it all in y.
      {{90, 30, 0}, {90, 30, 0}},
      {{-90, 30, 0}, {270, 30, 0}},
      {{90, 50, 20}, {90, 30, 0}},
      {{-90, 50, 20}, {270, 70, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("Euler" + Describe(c.input));
    const Quaternion q = Quaternion::Euler(c.input);
    const Vector3 angles = q.EulerAngles();
    for (int axis = 0; axis < 3; ++axis) {
      // The range is half-open: a full turn has to read as 0, not 360.
      EXPECT_GE(angles[axis], 0) << "axis " << axis;
      EXPECT_LT(angles[axis], 360) << "axis " << axis;
      // The difference is taken around the circle. Reading 359.9999 where 0 is expected is an
      // error of 0.0001 degrees, while plain subtraction would report almost 360.
      EXPECT_NEAR(Mathf::DeltaAngle(angles[axis], c.expected[axis]), 0, 1e-3)
          << "axis " << axis << " read " << angles[axis];
    }
    // The angles may differ from the input, but the rotation may not. At x = 90 a z turn counts
    // against y, so {90, 50, 20} reads y = 50 - 20 = 30; at x = -90 it adds, giving 50 + 20 = 70.
    EXPECT_EQ(Quaternion::Euler(angles), q);
  }
}

// Compares rotations instead of angles, because different triples can name the same rotation and
// the read-back is free to choose another one than the input.
TEST(QuaternionTest, EulerAnglesRoundTripAcrossTheSphere) {
  // Includes the steps either side of the x = +-90 gimbal and both hemispheres of w.
  const float xs[] = {-180, -135, -90.1f, -90, -89.9f, -45, 0, 45, 89.9f, 90, 90.1f, 135, 179};
  const float ys[] = {-170, -90, 0, 33, 90, 180, 270};
  const float zs[] = {-120, 0, 15, 90, 200};
  for (const float x : xs) {
    for (const float y : ys) {
      for (const float z : zs) {
        // The grid has 13 * 7 * 5 = 455 combinations. The ASSERT macros end the test at the first
        // bad one, so a broken conversion gives one message instead of hundreds.
        const Quaternion q = Quaternion::Euler(x, y, z);
        const Vector3 angles = q.EulerAngles();
        ASSERT_EQ(Quaternion::Euler(angles), q)
            << "Euler(" << x << ", " << y << ", " << z << ") read " << Describe(angles);
        for (int axis = 0; axis < 3; ++axis) {
          ASSERT_TRUE(angles[axis] >= 0 && angles[axis] < 360) << Describe(angles);
        }
      }
    }
  }
}

TEST(QuaternionTest, AngleAxisRotatesClockwiseSeenFromAxisTip) {
  // A quarter turn about a unit axis perpendicular to v sends v to Cross(axis, v). For the axis
  // {1, 1, 0}, scaled to (r, r, 0), and Forward that is (r, -r, 0).
  const float r = std::sqrt(0.5f);
  const struct {
    float degrees;
    Vector3 axis, input, expected;
  } cases[] = {
      {90, Vector3::Up(), Vector3::Forward(), Vector3::Right()},
      {90, {0, 5, 0}, Vector3::Forward(), Vector3::Right()},
      {-90, Vector3::Up(), Vector3::Forward(), Vector3::Left()},
      {90, Vector3::Right(), Vector3::Forward(), Vector3::Down()},
      {180, Vector3::Forward(), Vector3::Right(), Vector3::Left()},
      {90, {1, 1, 0}, Vector3::Forward(), {r, -r, 0}},
      {120, {1, 1, 1}, Vector3::Right(), Vector3::Up()},
      {90, Vector3::Zero(), Vector3::Forward(), Vector3::Forward()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.degrees) + " about " + Describe(c.axis));
    // The axis need not have unit length: {0, 5, 0} must act like Up. A zero axis names no
    // direction and gives no turn.
    const Quaternion q = Quaternion::AngleAxis(c.degrees, c.axis);
    // Catches an axis used without scaling: {0, 5, 0} at 90 degrees would give y = 5 * sin(45),
    // about 3.5, and a length far from 1.
    EXPECT_NEAR(Length(q), 1, 1e-6);
    EXPECT_EQ(q * c.input, c.expected);
  }
  EXPECT_EQ(Quaternion::AngleAxis(37, Vector3::Up()), Quaternion::Euler(0, 37, 0));
}

TEST(QuaternionTest, LookRotationMapsForwardAndCrossOfUpAndForward) {
  const struct {
    Vector3 forward, up;
  } cases[] = {
      {Vector3::Forward(), Vector3::Up()},   {Vector3::Right(), Vector3::Up()},
      {Vector3::Back(), Vector3::Up()},      {{1, 1, 1}, Vector3::Up()},
      {{0, -3, 4}, Vector3::Up()},           {Vector3::Forward(), {0, 1, 1}},  // up not perpendicular to forward
      {Vector3::Forward(), Vector3::Left()}, {{2, 0, 1}, {0, -2, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("forward " + Describe(c.forward) + " up " + Describe(c.up));
    const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    const Vector3 zAxis = c.forward.Normalized();
    // Forward is matched exactly, while up only fixes the roll. For forward (0, 0, 1) and up (0,
    // 1, 1) the cross product is (1, 0, 0), so the resulting y axis is (0, 1, 0): the part of up
    // that lies along forward is dropped.
    const Vector3 xAxis = Vector3::Cross(c.up, c.forward).Normalized();
    EXPECT_NEAR(Length(q), 1, 1e-6);
    EXPECT_EQ(q * Vector3::Forward(), zAxis);
    EXPECT_EQ(q * Vector3::Right(), xAxis);
    EXPECT_EQ(q * Vector3::Up(), Vector3::Cross(zAxis, xAxis));
  }
  // With up left out, the result keeps world Up as its y axis.
  EXPECT_EQ(Quaternion::LookRotation(Vector3::Forward()), Quaternion::Identity());
  EXPECT_EQ(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0));
}

TEST(QuaternionTest, LookRotationAlongPathNormalThenRollStandsUpright) {
  // A path's rotation looks along the direction with normal Cross(direction, Up); rolling it by
  // -90 degrees about its own z puts its y axis back on world Up.
  for (const Vector3 direction : {Vector3::Forward(), Vector3::Right(), Vector3{1, 0, -1}}) {
    SCOPED_TRACE(Describe(direction));
    const Vector3 normal = Vector3::Cross(direction, Vector3::Up());
    // The roll is the right operand, so it turns about the rotation's own z axis. For direction
    // Forward the normal is Left and the looking rotation's x axis is Up; a roll of -90 moves
    // local Up onto that x axis.
    const Quaternion placed = Quaternion::LookRotation(direction, normal) * Quaternion::Euler(0, 0, -90);
    EXPECT_EQ(placed * Vector3::Up(), Vector3::Up());
    EXPECT_EQ(placed * Vector3::Forward(), direction.Normalized());
  }
}

TEST(QuaternionTest, LookRotationDegenerateInputsStayValid) {
  // A zero forward gives no direction to look along, so the result is no rotation at all.
  EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
  const struct {
    Vector3 forward, up;
  } parallel[] = {
      {Vector3::Up(), Vector3::Up()}, {Vector3::Down(), Vector3::Up()}, {{0, 7, 0}, Vector3::Up()},
      {{1, 1, 0}, {2, 2, 0}},         {{1, -2, 3}, {-1, 2, -3}},        {Vector3::Right(), Vector3::Zero()},
  };
  for (const auto& [forward, up] : parallel) {
    SCOPED_TRACE("forward " + Describe(forward) + " up " + Describe(up));
    // Cross(up, forward) is zero for each pair here, so up cannot supply an x axis. The result
    // must still have unit length and face forward.
    const Quaternion q = Quaternion::LookRotation(forward, up);
    EXPECT_NEAR(Length(q), 1, 1e-6);
    EXPECT_EQ(q * Vector3::Forward(), forward.Normalized());
    // No roll is defined, so the smallest turn onto forward is taken.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), Vector3::Angle(Vector3::Forward(), forward), 0.05);
  }
}

TEST(QuaternionTest, SlerpFollowsShortestArcAtConstantSpeed) {
  const Quaternion yaw90 = Quaternion::Euler(0, 90, 0);
  const struct {
    const char* name;
    Quaternion a, b;
    float t;
    Quaternion expected;
  } cases[] = {
      {"midpoint", Quaternion::Identity(), yaw90, 0.5f, Quaternion::Euler(0, 45, 0)},
      {"negated target is the same rotation", Quaternion::Identity(), Negated(yaw90), 0.5f,
       Quaternion::Euler(0, 45, 0)},
      {"across zero", Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0), 0.5f, Quaternion::Identity()},
      {"constant speed", Quaternion::Identity(), Quaternion::Euler(0, 120, 0), 0.25f, Quaternion::Euler(0, 30, 0)},
      {"t above 1 clamps", Quaternion::Identity(), yaw90, 2, yaw90},
      {"t below 0 clamps", Quaternion::Identity(), yaw90, -1, Quaternion::Identity()},
      {"nearly equal", Quaternion::Identity(), Quaternion::Euler(0, 1, 0), 0.5f, Quaternion::Euler(0, 0.5f, 0)},
      {"mixed axes", Quaternion::Euler(0, 0, 0), Quaternion::AngleAxis(100, {1, 2, 3}), 0.3f,
       Quaternion::AngleAxis(30, {1, 2, 3})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // With the negated target, skipping the sign flip would take the 270 degree way round and give
    // -135 instead of 45. From 10 to 350 the short arc is 20 degrees through 0. Constant speed
    // means a quarter of 120 is 30; blending the components and normalizing would give about 27.8.
    const Quaternion result = Quaternion::Slerp(c.a, c.b, c.t);
    EXPECT_NEAR(Length(result), 1, 1e-6);
    EXPECT_EQ(result, c.expected);
  }
  // Without the clamp t carries on along the same arc: 1.5 * 90 = 135 here and -0.5 * 90 = -45
  // below.
  EXPECT_EQ(Quaternion::SlerpUnclamped(Quaternion::Identity(), yaw90, 1.5f), Quaternion::Euler(0, 135, 0));
  EXPECT_EQ(Quaternion::SlerpUnclamped(Quaternion::Identity(), yaw90, -0.5f), Quaternion::Euler(0, -45, 0));
}

TEST(QuaternionTest, LerpIsNormalizedAndTakesShortestArc) {
  const Quaternion yaw90 = Quaternion::Euler(0, 90, 0);
  // At t = 0.5 a normalized blend is symmetric, so it agrees with Slerp. Elsewhere it does not: t
  // = 0.3 gives about 26.2 degrees instead of 27, which is why only the length is checked there.
  EXPECT_EQ(Quaternion::Lerp(Quaternion::Identity(), yaw90, 0.5f), Quaternion::Euler(0, 45, 0));
  EXPECT_EQ(Quaternion::Lerp(Quaternion::Identity(), Negated(yaw90), 0.5f), Quaternion::Euler(0, 45, 0));
  EXPECT_EQ(Quaternion::Lerp(Quaternion::Identity(), yaw90, 5), yaw90);
  // The plain blend has a length of about 0.94 at this t, so this fails if the result is not
  // normalized.
  EXPECT_NEAR(Length(Quaternion::Lerp(Quaternion::Identity(), yaw90, 0.3f)), 1, 1e-6);
}

TEST(QuaternionTest, RotateTowardsStepsByAtMostMaxDegrees) {
  const Quaternion target = Quaternion::Euler(0, 90, 0);
  // The limit is in degrees, not a fraction: 30 of the 90 are covered, while 200 is more than the
  // whole way and lands on the target.
  EXPECT_EQ(Quaternion::RotateTowards(Quaternion::Identity(), target, 30), Quaternion::Euler(0, 30, 0));
  EXPECT_EQ(Quaternion::RotateTowards(Quaternion::Identity(), target, 200), target);
  // The angle left is zero here, so a step computed as limit divided by angle would have no finite
  // value.
  EXPECT_EQ(Quaternion::RotateTowards(target, target, 5), target);
  // Yaw 270 is reached sooner through -90, so the step goes to negative yaw.
  EXPECT_EQ(Quaternion::RotateTowards(Quaternion::Identity(), Quaternion::Euler(0, 270, 0), 30),
            Quaternion::Euler(0, -30, 0));
}

TEST(QuaternionTest, AngleBetweenRotationsInDegrees) {
  const struct {
    Quaternion a, b;
    float degrees;
  } cases[] = {
      {Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 90},
      {Quaternion::Identity(), Quaternion::Euler(0, 270, 0), 90},
      {Quaternion::Euler(90, 0, 0), Quaternion::Euler(-90, 0, 0), 180},
      {Quaternion::Euler(0, 90, 0), Negated(Quaternion::Euler(0, 90, 0)), 0},
      {Quaternion::Euler(10, 20, 30), Quaternion::Euler(10, 20, 30), 0},
  };
  for (const auto& c : cases) {
    // An angle near zero is very sensitive to rounding: a dot product of 1 - 6e-8 already
    // corresponds to about 0.04 degrees, which this limit rejects for equal rotations.
    EXPECT_NEAR(Quaternion::Angle(c.a, c.b), c.degrees, 1e-2);
  }
}

TEST(QuaternionTest, InverseUndoesRotation) {
  const Vector3 v{1, 2, 3};
  for (const Quaternion q :
       {Quaternion::Euler(10, 20, 30), Quaternion::AngleAxis(170, {1, -1, 2}), Quaternion::Identity()}) {
    SCOPED_TRACE(testing::PrintToString(q));
    EXPECT_EQ(q * Quaternion::Inverse(q), Quaternion::Identity());
    EXPECT_EQ(Quaternion::Inverse(q) * (q * v), v);
  }
  // A non-unit quaternion still inverts under the product.
  const Quaternion scaled{0, 0, 0, 2};
  // The conjugate has to be divided by the squared length: 2 / 4 = 0.5. The conjugate alone would
  // keep w = 2, and the product with the original would be 4 instead of 1.
  const Quaternion inverse = Quaternion::Inverse(scaled);
  EXPECT_FLOAT_EQ(inverse.w, 0.5f);
  // A zero quaternion has no inverse, so identity stands in for a division by zero.
  EXPECT_EQ(Quaternion::Inverse(Quaternion{0, 0, 0, 0}), Quaternion::Identity());
}

TEST(QuaternionTest, FromToRotationIsTheSmallestTurn) {
  const struct {
    Vector3 from, to;
  } cases[] = {
      {Vector3::Forward(), Vector3::Right()},
      {Vector3::Up(), {1, 1, 0}},
      {{1, 2, 3}, {-2, 0.5f, 1}},
      {{1, 2, 3}, {2, 4, 6}},
      {Vector3::Forward(), Vector3::Back()},
      {Vector3::Up(), Vector3::Down()},
      {Vector3::Right(), Vector3::Left()},
      {{1, 2, 3}, {-1, -2, -3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Describe(c.from) + " to " + Describe(c.to));
    // For opposite vectors the cross product is zero and any perpendicular axis gives a valid half
    // turn, so the test does not ask for a particular one.
    const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
    EXPECT_NEAR(Length(q), 1, 1e-6);
    EXPECT_EQ(q * c.from.Normalized(), c.to.Normalized());
    // Mapping from onto to is not enough, since an extra twist about to would still pass. The turn
    // must also be no larger than the angle between the vectors.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), Vector3::Angle(c.from, c.to), 0.05);
  }
  EXPECT_EQ(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity());
}

TEST(QuaternionTest, ProductAppliesRightOperandFirst) {
  const Quaternion yaw = Quaternion::Euler(0, 90, 0);
  const Quaternion pitch = Quaternion::Euler(90, 0, 0);
  // Pitch first: Forward goes Down, and yawing leaves Down alone.
  EXPECT_EQ((yaw * pitch) * Vector3::Forward(), Vector3::Down());
  // Yaw first: Forward goes Right, and pitching about Right leaves it alone.
  EXPECT_EQ((pitch * yaw) * Vector3::Forward(), Vector3::Right());
  const Quaternion a = Quaternion::Euler(12, 34, 56), b = Quaternion::Euler(-70, 8, 90);
  const Vector3 v{0.5f, -1, 2};
  // Uses rotations about mixed axes, where a wrong order cannot be hidden by a vector that happens
  // to lie on an axis.
  EXPECT_EQ((a * b) * v, a * (b * v));
}

TEST(QuaternionTest, EqualityMeansSameRotation) {
  const Quaternion q = Quaternion::Euler(10, 20, 30);
  EXPECT_EQ(q, Negated(q));
  EXPECT_NE(q, Quaternion::Euler(10, 20, 31));
  // Within 1e-6 of |dot| = 1 is about 0.16 degrees apart.
  EXPECT_EQ(q, q * Quaternion::Euler(0, 0.1f, 0));
  // The dot product uses half the angle: 0.1 degrees gives 1 - 3.8e-7, inside the tolerance, and
  // 0.2 degrees gives 1 - 1.5e-6, outside it.
  EXPECT_NE(q, q * Quaternion::Euler(0, 0.2f, 0));
}

TEST(QuaternionTest, NormalizedRescalesOrFallsBackToIdentity) {
  // The length is 5, so 3 and 4 become 0.6 and 0.8. Components are compared directly because
  // equality speaks only of the rotation.
  const Quaternion n = Quaternion{0, 3, 0, 4}.Normalized();
  EXPECT_FLOAT_EQ(n.y, 0.6f);
  EXPECT_FLOAT_EQ(n.w, 0.8f);
  const Quaternion zero = Quaternion{0, 0, 0, 0}.Normalized();
  EXPECT_FLOAT_EQ(zero.w, 1);
  EXPECT_FLOAT_EQ(zero.x, 0);
}

}  // namespace
}  // namespace Engine
