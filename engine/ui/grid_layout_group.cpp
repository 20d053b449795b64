/*
 * Places children in equal cells and reports the size the grid would like. Both layout and
 * measuring count the placed children, then turn that count into columns and rows, so they agree
 * for the same rectangle and children. Layout then aligns the block of cells inside the padding
 * and walks the children again in the same order, deriving each cell from a running index.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/reflect.h"
#include "engine/core/transform.h"

namespace Engine {
namespace {

// a / b rounded up, for a >= 0 and b >= 1, without the overflow of (a + b - 1) / b.
int CeilDivide(int a, int b) { return a / b + (a % b != 0 ? 1 : 0); }

}  // namespace

int GridLayoutGroup::CountPlaced(RectTransform& self) {
  int count = 0;
  RectTransform* child = nullptr;
  for (Transform* t : self.GetTransform().Children())
    if (IsPlaced(*t, child)) ++count;
  return count;
}

// A fixed count is also capped by the children, so the block covers just the cells in use: with 3
// fixed columns, 7 children give 3 x 3 and 2 children give 2 x 1. No children give 0 x 0, so
// callers must not divide by the result before checking the count.
GridLayoutGroup::Cells GridLayoutGroup::CellsFor(const RectTransform& self, int count) const {
  if (count == 0) return {};
  const int fixed = std::max(1, constraintCount);
  int columns = 0, rows = 0;
  if (constraint == Constraint::FixedColumnCount) {
    columns = std::min(fixed, count);
    rows = CeilDivide(count, fixed);
  } else if (constraint == Constraint::FixedRowCount) {
    rows = std::min(fixed, count);
    columns = CeilDivide(count, fixed);
  } else {
    const Vector2 room{self.CurrentRect().width - padding.left - padding.right,
                       self.CurrentRect().height - padding.top - padding.bottom};
    // A float past the int range (a tiny cell in a large rectangle) or NaN does not convert to an
    // int, so the count is clamped while it is still a float.
    const auto fit = [](float span, float cell, float gap) {
      // n cells have n - 1 gaps, so one gap is added to the span before dividing: 320 wide with
      // cells of 100 and gaps of 10 gives 330 / 110 = 3.
      const double cells = std::floor((double{span} + gap) / (double{cell} + gap));
      // Written as negated comparisons so that NaN also ends up as 1, which keeps the divisors
      // below from being 0.
      if (!(cell + gap > 0) || !(cells >= 1)) return 1;
      return cells < std::numeric_limits<int>::max() ? static_cast<int>(cells) : std::numeric_limits<int>::max();
    };
    if (startAxis == RectTransform::Axis::Horizontal) {
      columns = std::min(count, fit(room.x, cellSize.x, spacing.x));
      rows = CeilDivide(count, columns);
    } else {
      rows = std::min(count, fit(room.y, cellSize.y, spacing.y));
      columns = CeilDivide(count, rows);
    }
  }
  return {columns, rows};
}

void GridLayoutGroup::LayoutChildren(RectTransform& self) {
  const int count = CountPlaced(self);
  if (count == 0) return;
  const Cells cells = CellsFor(self, count);
  const Vector2 block{cells.columns * cellSize.x + (cells.columns - 1) * spacing.x,
                      cells.rows * cellSize.y + (cells.rows - 1) * spacing.y};
  const Rect r = self.CurrentRect();
  // The room left over is shared out by the alignment: 400 wide without padding and a block of 320
  // leave 80, so a factor of 0.5 starts at 40.
  const float left = padding.left + (r.width - padding.left - padding.right - block.x) *
                                        AlignmentAlong(RectTransform::Axis::Horizontal);
  const float top =
      padding.top + (r.height - padding.top - padding.bottom - block.y) * AlignmentAlong(RectTransform::Axis::Vertical);
  const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  const bool rowsFirst = startAxis == RectTransform::Axis::Horizontal;

  int index = 0;
  RectTransform* child = nullptr;
  for (Transform* t : self.GetTransform().Children()) {
    if (!IsPlaced(*t, child)) continue;
    // With 3 columns filled rows first, index 4 lands in column 1, row 1.
    int column = rowsFirst ? index % cells.columns : index / cells.rows;
    int row = rowsFirst ? index / cells.columns : index % cells.rows;
    // Mirroring the cell, not the child order, makes filling start at the far side: column 0 of 3
    // becomes 2.
    if (fromRight) column = cells.columns - 1 - column;
    if (fromBottom) row = cells.rows - 1 - row;
    SetChildAlongAxis(*child, RectTransform::Axis::Horizontal, left + column * (cellSize.x + spacing.x), cellSize.x);
    SetChildAlongAxis(*child, RectTransform::Axis::Vertical, top + row * (cellSize.y + spacing.y), cellSize.y);
    // Counts placed children only, so a skipped one leaves no hole.
    ++index;
  }
}

// With Flexible, the count along the start axis comes from the current rectangle, so the preferred
// height of a rows-first grid depends on the width already set.
float GridLayoutGroup::PreferredSize(RectTransform& self, RectTransform::Axis axis) {
  const Cells cells = CellsFor(self, CountPlaced(self));
  // The clamp keeps an empty grid at its padding instead of taking off one gap.
  if (axis == RectTransform::Axis::Horizontal)
    return padding.left + padding.right + cells.columns * cellSize.x + std::max(0, cells.columns - 1) * spacing.x;
  return padding.top + padding.bottom + cells.rows * cellSize.y + std::max(0, cells.rows - 1) * spacing.y;
}

ENGINE_REFLECT(Engine::GridLayoutGroup, Engine::LayoutGroup) {
  type.Field("cellSize", &GridLayoutGroup::cellSize);
  type.Field("spacing", &GridLayoutGroup::spacing);
  type.Field("startCorner", &GridLayoutGroup::startCorner);
  type.Field("startAxis", &GridLayoutGroup::startAxis);
  type.Field("constraint", &GridLayoutGroup::constraint);
  type.Field("constraintCount", &GridLayoutGroup::constraintCount);
}

}  // namespace Engine
