/*
 * Evaluates gradients built from two independent key lists, one for colour and one for alpha, and
 * compares the results with values worked out by hand. SetKeys takes both lists and sorts them by
 * time, Evaluate looks up each list separately and combines the two, and the mode decides between
 * blending neighbours and stepping from key to key.
 */
#include "engine/math/gradient.h"

#include <gtest/gtest.h>

#include "tests/engine/math/math_printers.h"

namespace Engine {
namespace {

// Allows for rounding in interpolated values. Each check prints the whole colour, so a failure in
// one component shows the other three.
void ExpectColorNear(Color actual, Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5) << testing::PrintToString(actual);
  EXPECT_NEAR(actual.g, expected.g, 1e-5) << testing::PrintToString(actual);
  EXPECT_NEAR(actual.b, expected.b, 1e-5) << testing::PrintToString(actual);
  EXPECT_NEAR(actual.a, expected.a, 1e-5) << testing::PrintToString(actual);
}

TEST(GradientTest, WithoutKeysIsOpaqueWhite) {
  const Gradient gradient;
  EXPECT_EQ(gradient.Evaluate(0.5f), Color::White());
  EXPECT_EQ(gradient.Mode(), GradientMode::Blend);
}

TEST(GradientTest, BlendsColourAndAlphaKeysSeparately) {
  Gradient gradient;
  // Colour keys carry alpha 0 to show that only the alpha keys decide opacity.
  gradient.SetKeys({{{1, 0, 0, 0}, 0.2f}, {{0, 0, 1, 0}, 0.6f}, {{0, 1, 0, 0}, 1}}, {{1, 0}, {0, 0.5f}});
  // At 0.3 the colour is a quarter of the way from 0.2 to 0.6, giving red 0.75 and blue 0.25.
  // Alpha falls from 1 at time 0 to 0 at 0.5, so it is 1 - 0.3 / 0.5 = 0.4.
  const struct {
    float t;
    Color expected;
  } cases[] = {
      // Before the first keys: their values.
      {-1, {1, 0, 0, 1}},
      {0.2f, {1, 0, 0, 0.6f}},
      {0.3f, {0.75f, 0, 0.25f, 0.4f}},
      {0.5f, {0.25f, 0, 0.75f, 0}},
      {0.6f, {0, 0, 1, 0}},
      // Past the last alpha key, still between colour keys.
      {0.8f, {0, 0.5f, 0.5f, 0}},
      // After the last keys: their values.
      {2, {0, 1, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    ExpectColorNear(gradient.Evaluate(c.t), c.expected);
  }
}

// Both lists are given latest key first. At 0.25 the sorted keys give a quarter of the way from
// red to blue, and alpha 1 - 0.25 * 0.5 = 0.875.
TEST(GradientTest, SetKeysSortsByTime) {
  Gradient gradient;
  gradient.SetKeys({{Color::Blue(), 1}, {Color::Red(), 0}}, {{0.5f, 1}, {1, 0}});
  EXPECT_EQ(gradient.ColorKeys().front().time, 0);
  EXPECT_EQ(gradient.AlphaKeys().front().time, 0);
  ExpectColorNear(gradient.Evaluate(0.25f), {0.75f, 0, 0.25f, 0.875f});
}

// An empty alpha list means opaque, even though the colour keys carry 0.3; an empty colour list
// means white.
TEST(GradientTest, MissingKeyKindFallsBackSeparately) {
  Gradient colourOnly;
  colourOnly.SetKeys({{{0, 0, 0, 0.3f}, 0}, {{1, 1, 1, 0.3f}, 1}}, {});
  ExpectColorNear(colourOnly.Evaluate(0.5f), {0.5f, 0.5f, 0.5f, 1});
  Gradient alphaOnly;
  alphaOnly.SetKeys({}, {{0, 0}, {1, 1}});
  ExpectColorNear(alphaOnly.Evaluate(0.25f), {1, 1, 1, 0.25f});
}

TEST(GradientTest, FixedModeTakesNextKeyAtOrAfterT) {
  Gradient gradient;
  // Set before the keys, so the test also relies on SetKeys leaving the mode alone.
  gradient.SetMode(GradientMode::Fixed);
  gradient.SetKeys({{Color::Red(), 0.25f}, {Color::Green(), 0.5f}, {Color::Blue(), 0.75f}}, {{0.2f, 0.5f}, {0.8f, 1}});
  // A key's own time still belongs to that key: 0.25 is red, 0.3 already green. Colour and alpha
  // step at their own times, so at 0.6 blue comes from the key at 0.75 and alpha 0.8 from the key
  // at 1. Past the last colour key its value stays.
  const struct {
    float t;
    Color expected;
  } cases[] = {
      {0, {1, 0, 0, 0.2f}},    {0.25f, {1, 0, 0, 0.2f}}, {0.3f, {0, 1, 0, 0.2f}}, {0.5f, {0, 1, 0, 0.2f}},
      {0.6f, {0, 0, 1, 0.8f}}, {0.75f, {0, 0, 1, 0.8f}}, {0.9f, {0, 0, 1, 0.8f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    ExpectColorNear(gradient.Evaluate(c.t), c.expected);
  }
}

}  // namespace
}  // namespace Engine
