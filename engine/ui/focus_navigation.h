#pragma once
// Where keyboard or controller focus goes next among the selectables of a screen, from their
// centres (canvas space, y up): the nearest one in a direction, or the next in reading order.

#include <span>

#include "engine/math/vector2.h"

namespace Engine {

class Selectable;

struct FocusCandidate {
  Selectable* selectable = nullptr;
  Vector2 centre;
};

/// Top to bottom, then left to right: the order Tab walks.
void SortInReadingOrder(std::span<FocusCandidate> candidates);

/// The candidate the focus moves to from `candidates[from]` along `direction` (a unit axis): the
/// one ahead of it that is nearest, distance to the side weighing double. -1 when nothing lies that way, so the focus
/// stays at the edge of a screen.
int NearestInDirection(std::span<const FocusCandidate> candidates, int from, Vector2 direction);

}  // namespace Engine
