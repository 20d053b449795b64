/*
 * Blends colours and parses hex colour text. ColorFromHex checks the length and the '#' first,
 * which keeps the two-character reads in HexByte within the text.
 */
#include "engine/math/color.h"

#include "engine/math/mathf.h"

namespace Engine {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The byte written as two hex digits at text[at], as a fraction of 255; nullopt on a non-digit.
std::optional<float> HexByte(std::string_view text, size_t at) {
  const int high = HexDigit(text[at]);
  const int low = HexDigit(text[at + 1]);
  // HexDigit returns -1 for a non-digit, so either half can reject the pair; "80" gives 128 / 255,
  // about 0.502.
  if (high < 0 || low < 0) return std::nullopt;
  return static_cast<float>(high * 16 + low) / 255.0f;
}

}  // namespace

Color Color::Lerp(Color a, Color b, float t) {
  t = Mathf::Clamp01(t);
  return a + (b - a) * t;
}

std::optional<Color> ColorFromHex(std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  float channels[4] = {0, 0, 0, 1};
  // Pairs start at 1, 3 and 5, and at 7 only in the nine-character form; otherwise alpha keeps its
  // preset 1.
  for (size_t i = 0; 1 + 2 * i < text.size(); ++i) {
    const std::optional<float> channel = HexByte(text, 1 + 2 * i);
    if (!channel) return std::nullopt;
    channels[i] = *channel;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace Engine
