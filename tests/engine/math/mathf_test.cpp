/*
 * Checks the scalar helpers against hand-worked values: clamping and interpolation, wrapping of
 * numbers and angles, tolerant comparison, and stepping or easing towards a target. Most are pure
 * functions of their arguments. SmoothDamp is different: it updates a velocity through a
 * reference, which the caller has to keep from one frame to the next.
 */
#include "engine/math/mathf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Engine {
namespace {

TEST(MathfTest, ClampAndLerpFamily) {
  EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
  EXPECT_EQ(Mathf::Clamp(-1, 0, 3), 0);
  EXPECT_EQ(Mathf::Clamp(2, 0, 3), 2);
  EXPECT_EQ(Mathf::Clamp01(1.5f), 1);
  EXPECT_EQ(Mathf::Lerp(10, 20, 0.25f), 12.5f);
  EXPECT_EQ(Mathf::Lerp(10, 20, 2), 20);
  EXPECT_EQ(Mathf::LerpUnclamped(10, 20, 2), 30);
  EXPECT_EQ(Mathf::InverseLerp(10, 20, 12.5f), 0.25f);
  // A range may run downwards: (12.5 - 20) / (10 - 20) = 0.75. The range without length below
  // gives 0 instead of dividing by zero.
  EXPECT_EQ(Mathf::InverseLerp(20, 10, 12.5f), 0.75f);
  EXPECT_EQ(Mathf::InverseLerp(10, 20, 30), 1);
  EXPECT_EQ(Mathf::InverseLerp(5, 5, 5), 0);
}

// Repeat wraps into [0, length), also for negatives: -4 with length 3 becomes -4 + 6 = 2. PingPong
// has a period of twice the length and runs back in the second half, so 4 becomes 6 - 4 = 2.
TEST(MathfTest, RepeatPingPongAndDeltaAngle) {
  const struct {
    float t, length, repeat, pingPong;
  } cases[] = {
      {0, 3, 0, 0},
      {1, 3, 1, 1},
      {3, 3, 0, 3},
      {4, 3, 1, 2},
      {7, 3, 1, 1},
      {-1, 3, 2, 1},
      {-4, 3, 2, 2},
      {5.5f, 2, 1.5f, 1.5f},
      // -1e-9 + 360 rounds to exactly 360, which must wrap to 0.
      {-1e-9f, 360, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "t " << c.t << " length " << c.length);
    const float repeat = Mathf::Repeat(c.t, c.length);
    EXPECT_NEAR(repeat, c.repeat, 1e-5);
    // The bounds are checked exactly, since the tolerance above would let a tiny negative result
    // through.
    EXPECT_GE(repeat, 0);
    EXPECT_LT(repeat, c.length);
    EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5);
  }
  // The difference is taken the short way round: 350 to 10 is -340 + 360 = 20. A half turn comes
  // out as +180, also for 540.
  const struct {
    float current, target, delta;
  } angles[] = {{10, 30, 20},  {350, 10, 20},   {10, 350, -20},  {0, 180, 180},
                {0, 540, 180}, {720, -90, -90}, {-170, 170, -20}};
  for (const auto& a : angles) {
    EXPECT_NEAR(Mathf::DeltaAngle(a.current, a.target), a.delta, 1e-4) << a.current << " to " << a.target;
  }
}

TEST(MathfTest, MoveTowardsStopsAtTarget) {
  EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
  EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
  EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
  EXPECT_EQ(Mathf::MoveTowards(10, 10, 3), 10);
}

TEST(MathfTest, ApproximatelyScalesWithMagnitude) {
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 5e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_FALSE(Mathf::Approximately(1e6f, 1e6f + 2));
  EXPECT_TRUE(Mathf::Approximately(0, 0));
  EXPECT_FALSE(Mathf::Approximately(0, 1e-30f));
  EXPECT_TRUE(Mathf::Approximately(0, Mathf::kEpsilon * 7));
}

TEST(MathfTest, SignTreatsZeroAsPositive) {
  EXPECT_EQ(Mathf::Sign(0), 1);
  EXPECT_EQ(Mathf::Sign(-0.0f), 1);
  EXPECT_EQ(Mathf::Sign(3), 1);
  EXPECT_EQ(Mathf::Sign(-3), -1);
  EXPECT_GT(Mathf::kEpsilon, 0);
  // The arc cosine of 0 is half of pi, an independent value for 90 degrees in radians.
  EXPECT_NEAR(90 * Mathf::kDeg2Rad, std::acos(0.0f), 1e-6);
  EXPECT_NEAR(Mathf::kDeg2Rad * Mathf::kRad2Deg, 1, 1e-6);
}

TEST(MathfTest, SmoothDampApproachesTargetWithoutOvershoot) {
  // Velocity carries over between calls; resetting it each frame would restart the ease-in every
  // time.
  float current = 0, velocity = 0, previous = 0;
  const float dt = 1.0f / 60;
  for (int frame = 0; frame < 120; ++frame) {
    current = Mathf::SmoothDamp(current, 10, velocity, 0.3f, dt);
    ASSERT_GE(current, previous) << "frame " << frame;
    ASSERT_LE(current, 10) << "frame " << frame;
    previous = current;
  }
  EXPECT_NEAR(current, 10, 0.01f);
  // Starting from rest the spring eases in, unlike a plain exponential approach, which would
  // cover 5% of the way in the first frame.
  float earlyVelocity = 0;
  const float early = Mathf::SmoothDamp(0, 10, earlyVelocity, 0.3f, dt);
  EXPECT_GT(early, 0);
  EXPECT_LT(early, 0.5f);
}

TEST(MathfTest, SmoothDampSpeedStaysWithinMaxSpeed) {
  float current = 0, velocity = 0;
  const float dt = 1.0f / 60;
  float speed = 0;
  for (int frame = 0; frame < 300; ++frame) {
    const float before = current;
    current = Mathf::SmoothDamp(current, 1000, velocity, 0.5f, dt, 2);
    // Speed is measured from the positions, so the limit is tested on real movement and not just
    // on the reported velocity. At 2 units a second, 300 frames cover at most 10 units, so the
    // target at 1000 never slows the approach.
    speed = (current - before) / dt;
    ASSERT_LE(speed, 2) << "frame " << frame;
  }
  // The discrete step settles a little under the limit (about 1.96 at 60 frames per second).
  EXPECT_GT(speed, 1.9f);
  EXPECT_GT(velocity, 1.9f);
}

// A frame of no length must keep both position and velocity, at the target and away from it. A
// velocity worked out as distance over time would divide by zero here.
TEST(MathfTest, SmoothDampWithZeroDeltaTimeChangesNothing) {
  float velocity = 3;
  EXPECT_EQ(Mathf::SmoothDamp(5, 5, velocity, 0.3f, 0), 5);
  EXPECT_EQ(velocity, 3);
  EXPECT_EQ(Mathf::SmoothDamp(1, 5, velocity, 0.3f, 0), 1);
  EXPECT_EQ(velocity, 3);
}

}  // namespace
}  // namespace Engine
