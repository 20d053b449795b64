#pragma once

namespace Engine {

/// A 2D vector of floats: screen and UI positions, texture coordinates, 2D sizes.
struct Vector2 {
  float x = 0, y = 0;

  static constexpr Vector2 Zero() { return {0, 0}; }
  static constexpr Vector2 One() { return {1, 1}; }

  /// Dot product.
  static float Dot(Vector2 a, Vector2 b);
  /// Euclidean distance between two points.
  static float Distance(Vector2 a, Vector2 b);
  /// Linear blend from a (t = 0) to b (t = 1); t is clamped to [0, 1].
  static Vector2 Lerp(Vector2 a, Vector2 b, float t);

  float Magnitude() const;
  float SqrMagnitude() const;
  /// Unit vector in the same direction, or zero when the magnitude is below 1e-5.
  Vector2 Normalized() const;

  constexpr Vector2& operator+=(Vector2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vector2& operator-=(Vector2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr Vector2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  constexpr Vector2& operator/=(float s) {
    x /= s;
    y /= s;
    return *this;
  }
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(Vector2 v) { return {-v.x, -v.y}; }
constexpr Vector2 operator*(Vector2 v, float s) { return {v.x * s, v.y * s}; }
constexpr Vector2 operator*(float s, Vector2 v) { return {v.x * s, v.y * s}; }
constexpr Vector2 operator/(Vector2 v, float s) { return {v.x / s, v.y / s}; }

/// Approximate equality: the squared distance is below 9.9999994e-11 (a distance of about 1e-5),
/// so positions that differ only by float rounding compare equal.
constexpr bool operator==(Vector2 a, Vector2 b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy < 9.9999994e-11f;
}
constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

}  // namespace Engine
