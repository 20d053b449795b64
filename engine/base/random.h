#pragma once
// The game's random numbers: one generator for the whole run. Seeded with InitState, the sequence
// is the same on every run, compiler and platform (a Mersenne Twister, whose output the C++
// standard fixes, with our own arithmetic on top), so a headless run replays from its seed.
// Main thread only.

#include <cstdint>

namespace Engine::Random {

/// Restarts the sequence from `seed`. Before the first call the generator has a random seed.
void InitState(uint32_t seed);

/// A uniformly drawn integer in [minInclusive, maxExclusive); minInclusive when
/// maxExclusive <= minInclusive.
int Range(int minInclusive, int maxExclusive);

/// A uniformly drawn float between the bounds, both included; swapped bounds draw between them
/// just the same.
float Range(float minInclusive, float maxInclusive);

/// A uniformly drawn float in [0, 1], both ends included.
float Value();

}  // namespace Engine::Random
