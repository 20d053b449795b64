/*
 * Checks a rectangle given as minimum corner and size, whose minimum edges belong to it and whose
 * maximum edges do not.
 */
#include "engine/math/rect.h"

#include <gtest/gtest.h>

#include "tests/engine/math/math_printers.h"

namespace Engine {
namespace {

TEST(RectTest, CornersCenterAndSize) {
  // The last two values are a size, not a corner: the maximum is (-1 + 4, 2 + 6) = (3, 8).
  const Rect r{-1, 2, 4, 6};
  EXPECT_EQ(r.Min(), (Vector2{-1, 2}));
  EXPECT_EQ(r.Max(), (Vector2{3, 8}));
  EXPECT_EQ(r.Center(), (Vector2{1, 5}));
  EXPECT_EQ(r.Size(), (Vector2{4, 6}));
}

TEST(RectTest, ContainsIncludesMinimumEdgesOnly) {
  const Rect r{0, 0, 2, 1};
  const struct {
    Vector2 point;
    bool inside;
  } cases[] = {
      {{1, 0.5f}, true}, {{0, 0}, true},          {{0, 0.99f}, true},   {{2, 0.5f}, false},
      {{1, 1}, false},   {{-0.01f, 0.5f}, false}, {{1, -0.01f}, false}, {{2, 1}, false},
  };
  for (const auto& c : cases) {
    // With half-open edges, a point on the border between two adjoining rectangles lies in just
    // one of them.
    EXPECT_EQ(r.Contains(c.point), c.inside) << testing::PrintToString(c.point);
  }
}

TEST(RectTest, OverlapsNeedsSharedInterior) {
  const Rect r{0, 0, 2, 2};
  const struct {
    Rect other;
    bool overlaps;
  } cases[] = {
      {{1, 1, 2, 2}, true},  {{0.5f, 0.5f, 1, 1}, true}, {{-1, -1, 4, 4}, true}, {{2, 0, 1, 2}, false},
      {{0, 2, 2, 1}, false}, {{-1, 0, 1, 2}, false},     {{3, 3, 1, 1}, false},  {{1.9f, -5, 1, 6}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.other.x << ", " << c.other.y << " size " << c.other.width << " x "
                                    << c.other.height);
    EXPECT_EQ(r.Overlaps(c.other), c.overlaps);
    // Overlap must not depend on which rectangle is asked. Touching edges do not count, but a
    // strip 0.1 wide does.
    EXPECT_EQ(c.other.Overlaps(r), c.overlaps);
  }
}

}  // namespace
}  // namespace Engine
