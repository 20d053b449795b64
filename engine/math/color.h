#pragma once

#include <optional>
#include <string_view>

namespace Engine {

/// A linear RGBA colour with components nominally in [0, 1]; a is opacity (1 = opaque).
/// Arithmetic does not clamp, so intermediate results may leave [0, 1].
struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  /// Transparent black.
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  /// The warm yellow (1, 235/255, 4/255) that the authored colours were picked against, not
  /// pure (1, 1, 0).
  static constexpr Color Yellow() { return {1, 235.0f / 255, 4.0f / 255, 1}; }

  /// Component-wise blend from a (t = 0) to b (t = 1), alpha included; t is clamped to [0, 1].
  static Color Lerp(Color a, Color b, float t);
};

constexpr Color operator+(Color p, Color q) { return {p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a}; }
constexpr Color operator-(Color p, Color q) { return {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a}; }
/// Component-wise product (tinting), alpha included.
constexpr Color operator*(Color p, Color q) { return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a}; }
/// Every component, alpha included, scaled by s.
constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
constexpr Color operator*(float s, Color c) { return c * s; }

/// Exact component comparison.
constexpr bool operator==(Color p, Color q) { return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a; }
constexpr bool operator!=(Color p, Color q) { return !(p == q); }

/// Parses "#RRGGBB" (opaque) or "#RRGGBBAA", hex digits in either case; nullopt for anything
/// else.
std::optional<Color> ColorFromHex(std::string_view text);

}  // namespace Engine
