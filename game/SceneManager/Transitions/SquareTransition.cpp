/*
 * Tiles the overlay's rectangle with clones of two templates and animates them from one number.
 * Awake hides the templates, Start measures them and builds the grid, and Update turns
 * transitionPercent into a scale and opacity for each clone. The position of a clone in `squares`
 * decides when it appears, so the build order is also the animation order.
 */
#include "game/SceneManager/Transitions/SquareTransition.h"

#include <algorithm>
#include <cmath>

#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace Tarnwick::SceneManager::Transitions {
namespace {

// A template of zero size gives an infinite (or undefined) quotient: no cells rather than a
// grid without end.
int CellsAcross(float length, float cell) {
  // Rounded up so that the cells cover the whole length: 100 over 30 gives 4 cells, the last one
  // reaching past the edge.
  const float quotient = std::ceil(length / cell);
  return std::isfinite(quotient) && quotient > 0 ? static_cast<int>(quotient) : 0;
}

}  // namespace

float SquareTransition::SquareProgress(float t, int k, int count) {
  // With 4 squares, k = 1 has share 0.5: at t = 0.5 the result is 0.5 - 0.25 = 0.25. The last
  // square has share 1 and reaches full size only at t = 1.
  const float share = static_cast<float>(k + 1) / static_cast<float>(count);
  return std::clamp(2 * t * t - share * share, 0.0f, 1.0f);
}

void SquareTransition::Awake() {
  squareA->GetEntity().SetActive(false);
  squareB->GetEntity().SetActive(false);
  squares.clear();
}

void SquareTransition::Start() {
  const Engine::Rect area = GetEntity().GetComponent<Engine::RectTransform>()->rect();
  const Engine::Rect cellA = squareA->GetRectTransform().rect();
  columnCount = CellsAcross(area.width, cellA.width);
  lineCount = CellsAcross(area.height, cellA.height);
  // If one direction has no cells, both counts become 0 and agree with the empty list.
  if (columnCount == 0 || lineCount == 0) columnCount = lineCount = 0;
  Engine::World& world = GetWorld();
  squares.reserve(static_cast<size_t>(lineCount) * static_cast<size_t>(columnCount));
  for (int i = 0; i < lineCount; ++i) {
    for (int j = 0; j < columnCount; ++j) {
      // Neighbours differ in i + j by one, so they take different templates; with 3 columns the
      // first cell gives 3 % 2 = 1, which is squareA.
      const Engine::Image& original = (i + j + columnCount) % 2 == 1 ? *squareA : *squareB;
      Engine::Image& square = world.Instantiate(original, &GetTransform());
      const Engine::Rect own = square.GetRectTransform().rect();
      // Positions are measured from the middle of the area to the middle of each cell, hence minus
      // half the area plus half a cell.
      square.GetTransform().SetLocalPosition(
          {j * own.width - area.width / 2 + own.width / 2, i * own.height - area.height / 2 + cellA.height / 2, 0});
      squares.emplace_back(square);
    }
  }
}

void SquareTransition::Update() {
  const int count = static_cast<int>(squares.size());
  for (int k = 0; k < count; ++k) {
    Engine::Image* square = squares[static_cast<size_t>(k)].Get();
    // A destroyed clone is skipped but keeps its index, so the timing of the others does not
    // shift.
    if (!square) continue;
    const float p = SquareProgress(transitionPercent, k, count);
    square->GetTransform().SetLocalScale({p, p, 0});
    square->color.a = p;
    // Activated only after scale and opacity are set, so a square does not flash at its template's
    // size.
    if (!square->GetEntity().IsActiveSelf()) square->GetEntity().SetActive(true);
  }
}

ENGINE_REFLECT(Tarnwick::SceneManager::Transitions::SquareTransition, Engine::Component) {
  type.Field("squareA", &SquareTransition::squareA);
  type.Field("squareB", &SquareTransition::squareB);
  type.Field("transitionPercent", &SquareTransition::transitionPercent);
}

}  // namespace Tarnwick::SceneManager::Transitions
