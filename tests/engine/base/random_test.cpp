/*
 * Checks the shared random generator for repeatable sequences and for the limits of its ranges.
 * The generator keeps one static state, so a test seeds it before drawing; the fixed seeds make
 * the statistical checks give the same result on every run.
 */
#include "engine/base/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

namespace Engine {
namespace {

// Mixes the three kinds of draw so that all of them must follow from the seed. The integers stay
// below 1000 in size, which a float holds exactly.
std::vector<float> Draws(uint32_t seed) {
  Random::InitState(seed);
  std::vector<float> draws;
  for (int i = 0; i < 50; ++i) {
    draws.push_back(static_cast<float>(Random::Range(-1000, 1000)));
    draws.push_back(Random::Range(-5.0f, 5.0f));
    draws.push_back(Random::Value());
  }
  return draws;
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
  // Draws seeds the generator itself, so it does not matter which argument is evaluated first.
  EXPECT_EQ(Draws(7), Draws(7));
  EXPECT_NE(Draws(7), Draws(8));
}

TEST(RandomTest, SequenceForASeedIsFixed) {
  // Recorded from this implementation. Replays and reports depend on these numbers, so a change
  // here must be deliberate.
  Random::InitState(2024);
  std::vector<int> draws;
  for (int i = 0; i < 6; ++i) draws.push_back(Random::Range(0, 100));
  EXPECT_EQ(draws, (std::vector<int>{12, 50, 84, 60, 23, 80}));
  EXPECT_FLOAT_EQ(Random::Value(), 0.0438085236f);
}

TEST(RandomTest, IntegerRangeCoversEveryValueButTheMaximum) {
  Random::InitState(1);
  std::set<int> seen;
  for (int i = 0; i < 5000; ++i) {
    const int draw = Random::Range(-3, 4);
    ASSERT_GE(draw, -3);
    ASSERT_LT(draw, 4);
    seen.insert(draw);
  }
  // The maximum is excluded, so -3 to 4 has seven possible values, about 700 hits each in 5000
  // draws.
  EXPECT_EQ(seen, (std::set<int>{-3, -2, -1, 0, 1, 2, 3}));
}

TEST(RandomTest, IntegerRangeEdges) {
  Random::InitState(3);
  EXPECT_EQ(Random::Range(5, 5), 5);
  // An empty or reversed integer range gives back its first argument.
  EXPECT_EQ(Random::Range(5, 2), 5);
  EXPECT_EQ(Random::Range(9, 10), 9);
  for (int i = 0; i < 1000; ++i) {
    // The width of this range, 4294967295, does not fit in an int, so a signed subtraction of the
    // bounds would overflow.
    const int draw = Random::Range(INT_MIN, INT_MAX);
    ASSERT_LT(draw, INT_MAX);
  }
}

TEST(RandomTest, FloatRangeStaysInsideAndReachesBothEnds) {
  struct Case {
    float first, second;
  };
  // Unlike the integer form, the float form accepts its bounds in either order and may return both
  // of them.
  for (const Case c : {Case{-1.0f, 2.0f}, Case{2.0f, -1.0f}, Case{0.1f, 0.3f}}) {
    SCOPED_TRACE(testing::Message() << c.first << ", " << c.second);
    const float low = std::min(c.first, c.second);
    const float high = std::max(c.first, c.second);
    // For -1 to 2 this is 0.003, so the 20000 draws must come that close to each end.
    const float tolerance = (high - low) * 1e-3f;
    Random::InitState(11);
    // Starting from the opposite ends lets the draws pull both values outwards.
    float smallest = high;
    float largest = low;
    for (int i = 0; i < 20000; ++i) {
      const float draw = Random::Range(c.first, c.second);
      ASSERT_GE(draw, low);
      ASSERT_LE(draw, high);
      smallest = std::min(smallest, draw);
      largest = std::max(largest, draw);
    }
    EXPECT_LE(smallest, low + tolerance);
    EXPECT_GE(largest, high - tolerance);
  }
  EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
}

TEST(RandomTest, ValueIsWithinZeroAndOne) {
  Random::InitState(5);
  float smallest = 1;
  float largest = 0;
  for (int i = 0; i < 20000; ++i) {
    const float draw = Random::Value();
    ASSERT_GE(draw, 0.0f);
    ASSERT_LE(draw, 1.0f);
    smallest = std::min(smallest, draw);
    largest = std::max(largest, draw);
  }
  EXPECT_LT(smallest, 1e-3f);
  EXPECT_GT(largest, 1 - 1e-3f);
}

}  // namespace
}  // namespace Engine
