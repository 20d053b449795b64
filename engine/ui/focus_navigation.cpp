#include "engine/ui/focus_navigation.h"

#include <algorithm>

namespace Engine {

void SortInReadingOrder(std::span<FocusCandidate> candidates) {
  std::stable_sort(candidates.begin(), candidates.end(), [](const FocusCandidate& a, const FocusCandidate& b) {
    return a.centre.y != b.centre.y ? a.centre.y > b.centre.y : a.centre.x < b.centre.x;
  });
}

int NearestInDirection(std::span<const FocusCandidate> candidates, int from, Vector2 direction) {
  const Vector2 origin = candidates[static_cast<size_t>(from)].centre;
  int best = -1;
  float bestCost = 0;
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (static_cast<int>(i) == from) continue;
    const Vector2 offset = candidates[i].centre - origin;
    const float along = Vector2::Dot(offset, direction);
    if (along <= 0) continue;
    // Distance to the side counts double: the next one along a row (past a gap left by a
    // disabled button) beats a nearer one on the row below.
    const Vector2 side = offset - direction * along;
    const float cost = along + 2 * side.Magnitude();
    if (best < 0 || cost < bestCost) {
      bestCost = cost;
      best = static_cast<int>(i);
    }
  }
  return best;
}

}  // namespace Engine
