/*
 * Tests a point or another rectangle against this one by comparing edges directly, with no
 * tolerance for rounding.
 */
#include "engine/math/rect.h"

namespace Engine {

bool Rect::Contains(Vector2 point) const {
  return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
}

bool Rect::Overlaps(Rect other) const {
  return other.x + other.width > x && other.x < x + width && other.y + other.height > y && other.y < y + height;
}

}  // namespace Engine
