/*
 * Packs one-byte-per-texel bitmaps into an atlas and checks that growth moves no region, that
 * regions do not overlap, and that a refusal leaves the atlas usable. Each test takes its atlas
 * from a fresh World, so the size starts at 512 x 512.
 */
#include "engine/ui/glyph_atlas.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine {
namespace {

// Rows run upwards from y = 0. The width is read on each call because growth changes the row
// stride.
uint8_t At(const GlyphAtlas& atlas, int x, int y) {
  return atlas.Pixels()[static_cast<size_t>(y) * static_cast<size_t>(atlas.Width()) + static_cast<size_t>(x)];
}

TEST(GlyphAtlasTest, GrowsByDoublingAndKeepsEveryGlyphWhereItWas) {
  World world;
  GlyphAtlas& atlas = world.GetService<GlyphAtlas>();
  EXPECT_EQ(atlas.Width(), 512);
  EXPECT_EQ(atlas.Height(), 512);

  // A 3 x 2 glyph, top row first: the top row must land in the region's upper texels.
  const uint8_t first[] = {1, 2, 3, 4, 5, 6};
  const std::optional<Rect> firstAt = atlas.Add(3, 2, first, 3);
  ASSERT_TRUE(firstAt);
  const int fx = static_cast<int>(firstAt->x), fy = static_cast<int>(firstAt->y);
  EXPECT_EQ(At(atlas, fx, fy + 1), 1);
  EXPECT_EQ(At(atlas, fx + 2, fy), 6);

  // Blocks of 200 x 200 fill the first size (two shelves of two) and force a doubling.
  const std::vector<uint8_t> block(200 * 200, 9);
  std::vector<Rect> placed;
  uint64_t version = atlas.Version();
  // A third block in a shelf would need 600 of the 512 texels, so the fifth block ends the loop,
  // already placed in the larger atlas.
  while (atlas.Width() == 512) {
    const std::optional<Rect> at = atlas.Add(200, 200, block.data(), 200);
    ASSERT_TRUE(at);
    placed.push_back(*at);
    EXPECT_GT(atlas.Version(), version);
    version = atlas.Version();
  }
  EXPECT_EQ(atlas.Width(), 1024);
  EXPECT_EQ(atlas.Height(), 1024);
  // Same coordinates as before growth, though each row is now 1024 texels long.
  EXPECT_EQ(At(atlas, fx, fy + 1), 1);
  EXPECT_EQ(At(atlas, fx + 2, fy), 6);
  for (size_t i = 0; i < placed.size(); ++i) {
    const Rect& a = placed[i];
    EXPECT_EQ(At(atlas, static_cast<int>(a.x + a.width - 1), static_cast<int>(a.y + a.height - 1)), 9);
    EXPECT_LE(a.x + a.width, static_cast<float>(atlas.Width()));
    for (size_t k = 0; k < i; ++k) EXPECT_FALSE(a.Overlaps(placed[k])) << i << " overlaps " << k;
  }
}

TEST(GlyphAtlasTest, RefusesOnlyWhatCannotFitAtTheLargestSize) {
  World world;
  GlyphAtlas& atlas = world.GetService<GlyphAtlas>();
  const std::vector<uint8_t> wide(5000, 1);
  EXPECT_FALSE(atlas.Add(5000, 1, wide.data(), 5000));
  // The refused glyph has still grown the atlas: 512, 1024, 2048, 4096, and 5000 exceeds the last.
  EXPECT_EQ(atlas.Width(), 4096);
  const std::optional<Rect> small = atlas.Add(2, 1, wide.data(), 2);
  ASSERT_TRUE(small);
  EXPECT_FLOAT_EQ(small->width, 2);
  // An empty glyph with null pixels succeeds with a zero-width region, which is distinct from a
  // refusal.
  const std::optional<Rect> empty = atlas.Add(0, 0, nullptr, 0);
  ASSERT_TRUE(empty);
  EXPECT_FLOAT_EQ(empty->width, 0);
}

}  // namespace
}  // namespace Engine
