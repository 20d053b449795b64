/*
 * Implements the larger 2D vector operations; Distance and Normalized both get their length
 * through Magnitude and SqrMagnitude.
 */
#include "engine/math/vector2.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float Vector2::Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return a + (b - a) * t;
}

float Vector2::Magnitude() const { return std::sqrt(SqrMagnitude()); }

float Vector2::SqrMagnitude() const { return x * x + y * y; }

// The cutoff also prevents a division by zero; (3, 4) has magnitude 5 and gives (0.6, 0.8).
Vector2 Vector2::Normalized() const {
  const float magnitude = Magnitude();
  return magnitude > 1e-5f ? *this / magnitude : Zero();
}

}  // namespace Engine
