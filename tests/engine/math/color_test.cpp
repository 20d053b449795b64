/*
 * Checks the parsing of hex colour text, the arithmetic operators and the blending of Color. Alpha
 * is treated as a full fourth component throughout, so sums and products change it too. The
 * printers header makes a failed comparison show the components.
 */
#include "engine/math/color.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/engine/math/math_printers.h"

namespace Engine {
namespace {

// Six digits give an alpha of 1, eight set it from the last pair: 80 is 128, so alpha is 128 /
// 255. Digits may mix upper and lower case, as in 1A2b3C, which gives 26, 43 and 60.
TEST(ColorTest, FromHexParsesRgbAndRgba) {
  const struct {
    const char* text;
    Color expected;
  } cases[] = {
      {"#FF0000", Color::Red()},
      {"#000000", Color::Black()},
      {"#ffffff", Color::White()},
      {"#00000000", Color::Clear()},
      {"#00ff0080", {0, 1, 0, 128.0f / 255}},
      {"#1A2b3C", {26.0f / 255, 43.0f / 255, 60.0f / 255, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<Color> parsed = ColorFromHex(c.text);
    // Must come before the dereference below, which is undefined for an empty optional.
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, c.expected);
  }
}

// Only a # followed by exactly six or eight hex digits passes; 5, 7 and 9 digits fail. The space
// and sign cases matter because common number parsers would skip or accept them.
TEST(ColorTest, FromHexRejectsMalformedText) {
  for (const char* text : {"", "#", "FF0000", "#FF000", "#FF00000", "#FF0000FFF", "#GG0000", "#FF00 0", "#FF0000F-",
                           " #FF0000", "#+F0000", "0xFF0000"}) {
    EXPECT_EQ(ColorFromHex(text), std::nullopt) << '"' << text << '"';
  }
}

TEST(ColorTest, ArithmeticIsComponentWiseIncludingAlpha) {
  const Color c{0.2f, 0.4f, 0.6f, 0.8f};
  EXPECT_EQ(c * 0.5f, (Color{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(0.5f * c, c * 0.5f);
  EXPECT_EQ((c * Color{0.5f, 0, 1, 0.5f}), (Color{0.1f, 0, 0.6f, 0.4f}));
  EXPECT_EQ(Color::White() - Color::Red(), (Color{0, 1, 1, 0}));
  // Results aren't clamped: two opaque colours add up to an alpha of 2.
  EXPECT_EQ(Color::Red() + Color::Green(), (Color{1, 1, 0, 2}));
  EXPECT_NE(Color::Red(), (Color{1, 0, 0, 0.999f}));
}

// The factor is limited to 0 to 1, so 2 gives the end colour and -1 the start colour.
TEST(ColorTest, LerpBlendsAllComponentsAndClamps) {
  const Color from = Color::Clear(), to = Color::White();
  EXPECT_EQ(Color::Lerp(from, to, 0.25f), (Color{0.25f, 0.25f, 0.25f, 0.25f}));
  EXPECT_EQ(Color::Lerp(from, to, 2), to);
  EXPECT_EQ(Color::Lerp(from, to, -1), from);
}

}  // namespace
}  // namespace Engine
