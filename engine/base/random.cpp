#include "engine/base/random.h"

#include <random>

namespace Engine::Random {
namespace {

std::mt19937& Generator() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

}  // namespace

void InitState(uint32_t seed) { Generator().seed(seed); }

int Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) {
    return minInclusive;
  }
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Draws at or above the largest multiple of span are redrawn, so every value is equally likely.
  constexpr uint64_t kOutcomes = uint64_t{1} << 32;
  const uint64_t limit = kOutcomes - kOutcomes % span;
  uint64_t draw = Generator()();
  while (draw >= limit) {
    draw = Generator()();
  }
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(draw % span));
}

float Range(float minInclusive, float maxInclusive) {
  const double t = Value();
  // This form gives each bound exactly at t = 0 and t = 1; double keeps it inside the bounds.
  return static_cast<float>(minInclusive * (1.0 - t) + maxInclusive * t);
}

float Value() {
  // 24 bits is a float's precision; dividing by the largest 24-bit value makes 1 reachable.
  constexpr double kLargest = double((1u << 24) - 1);
  return static_cast<float>(double(Generator()() >> 8) / kLargest);
}

}  // namespace Engine::Random
