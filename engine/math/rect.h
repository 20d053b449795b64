#pragma once

#include "engine/math/vector2.h"

namespace Engine {

/// An axis-aligned rectangle from its minimum corner (x, y) with a non-negative width and height.
/// Contains and Overlaps treat it as half-open: [x, x + width) by [y, y + height).
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Vector2 Min() const { return {x, y}; }
  constexpr Vector2 Max() const { return {x + width, y + height}; }
  constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
  constexpr Vector2 Size() const { return {width, height}; }

  /// True when point lies inside; the minimum edges are inside, the maximum edges are not, so
  /// rectangles that tile a grid claim each point once.
  bool Contains(Vector2 point) const;
  /// True when the interiors intersect; rectangles that only share an edge do not overlap.
  bool Overlaps(Rect other) const;

  /// Exact comparison of the four numbers.
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace Engine
