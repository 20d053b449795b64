/*
 * Checks that a layer mask holds one bit per layer number from 0 to 31, both when built from a
 * list and when queried. Numbers outside that range are ignored on building and never contained.
 */
#include "engine/math/layer_mask.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(LayerMaskTest, FromLayersSetsOneBitPerLayer) {
  // Bits 31, 5 and 0 are 0x80000000 + 0x20 + 0x1. A repeated layer, as in {3, 3} below, sets its
  // bit once.
  EXPECT_EQ(LayerMask::FromLayers({0, 5, 31}).value, 0x80000021u);
  EXPECT_EQ(LayerMask::FromLayers({}).value, 0u);
  EXPECT_EQ(LayerMask::FromLayers({3, 3}).value, 0x8u);
  // Out-of-range layers from bad data are dropped rather than shifted into undefined behaviour.
  EXPECT_EQ(LayerMask::FromLayers({-1, 2, 32, 100}).value, 0x4u);
}

TEST(LayerMaskTest, ContainsChecksLayerBitAndRange) {
  const LayerMask mask = LayerMask::FromLayers({0, 8, 31});
  // Layer 0 is in the mask on purpose: a shift by 32 or 64 that wrapped around to bit 0 would
  // wrongly report those layers as contained.
  const struct {
    int layer;
    bool inMask, inEverything;
  } cases[] = {
      {0, true, true},   {8, true, true},    {31, true, true},   {1, false, true},
      {30, false, true}, {-1, false, false}, {32, false, false}, {64, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layer);
    EXPECT_EQ(mask.Contains(c.layer), c.inMask);
    EXPECT_EQ(LayerMask::Everything().Contains(c.layer), c.inEverything);
    EXPECT_FALSE(LayerMask::Nothing().Contains(c.layer));
  }
  EXPECT_EQ(kLayerCount, 32);
}

}  // namespace
}  // namespace Engine
