/*
 * Checks 2D vector arithmetic and its tolerant equality, which compares the squared distance with
 * 1e-10, so the other tests here can compare computed results without exact float matches.
 */
#include "engine/math/vector2.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/math/math_printers.h"

namespace Engine {
namespace {

TEST(Vector2Test, EqualityToleratesSquaredDistanceBelowThreshold) {
  const Vector2 origin;
  // The largest float below 1e-5 is still equal; 1e-5 itself is not.
  EXPECT_TRUE(origin == (Vector2{std::nextafter(1e-5f, 0.0f), 0}));
  EXPECT_FALSE(origin == (Vector2{0, 1e-5f}));
  EXPECT_TRUE(origin != (Vector2{0, 1e-5f}));
  EXPECT_TRUE(origin == (Vector2{7e-6f, 7e-6f}));   // 9.8e-11
  EXPECT_FALSE(origin == (Vector2{8e-6f, 8e-6f}));  // 1.28e-10
}

TEST(Vector2Test, ArithmeticOperators) {
  Vector2 v{1, 2};
  EXPECT_EQ((v + Vector2{1, 1}), (Vector2{2, 3}));
  EXPECT_EQ((v - Vector2{1, 1}), (Vector2{0, 1}));
  EXPECT_EQ(-v, (Vector2{-1, -2}));
  EXPECT_EQ(v * 3, (Vector2{3, 6}));
  EXPECT_EQ(3 * v, (Vector2{3, 6}));
  EXPECT_EQ(v / 2, (Vector2{0.5f, 1}));
  // The steps chain: {2, 2}, {2, 1}, {8, 4}, then {4, 2}.
  v += {1, 0};
  v -= {0, 1};
  v *= 4;
  v /= 2;
  EXPECT_EQ(v, (Vector2{4, 2}));
}

TEST(Vector2Test, LengthDirectionAndDistance) {
  const Vector2 v{3, 4};
  EXPECT_FLOAT_EQ(v.Magnitude(), 5);
  EXPECT_FLOAT_EQ(v.SqrMagnitude(), 25);
  EXPECT_EQ(v.Normalized(), (Vector2{0.6f, 0.8f}));
  // Vectors shorter than 1e-5 normalize to zero instead of being blown up to unit length.
  EXPECT_EQ((Vector2{9e-6f, 0}).Normalized(), Vector2::Zero());
  EXPECT_FLOAT_EQ(Vector2::Distance({1, 1}, {4, 5}), 5);
  EXPECT_FLOAT_EQ(Vector2::Dot({1, 2}, {3, -4}), -5);
}

TEST(Vector2Test, LerpClampsT) {
  const Vector2 a = Vector2::Zero(), b = Vector2::One() * 2;
  EXPECT_EQ(Vector2::Lerp(a, b, 0.25f), (Vector2{0.5f, 0.5f}));
  // t = 3 acts as 1 and t = -3 as 0.
  EXPECT_EQ(Vector2::Lerp(a, b, 3), b);
  EXPECT_EQ(Vector2::Lerp(a, b, -3), a);
}

}  // namespace
}  // namespace Engine
