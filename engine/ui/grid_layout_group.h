#pragma once
// GridLayoutGroup: the children in cells of `cellSize`, `spacing` apart, filled from `startCorner`
// along `startAxis` (rows first for Horizontal, columns first for Vertical). The number of columns
// (or rows) is fixed by `constraint`, or with Flexible as many as fit in the rectangle along the
// start axis (at least one). Every placed child is sized to the cell. The block of cells in use is
// aligned in the padded rectangle by `childAlignment`.

#include "engine/ui/layout_group.h"

namespace Engine {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Corner startCorner = Corner::UpperLeft;
  RectTransform::Axis startAxis = RectTransform::Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  /// Columns (FixedColumnCount) or rows (FixedRowCount); below 1 counts as 1.
  int constraintCount = 2;

  void LayoutChildren(RectTransform& self) override;
  float PreferredSize(RectTransform& self, RectTransform::Axis axis) override;

 private:
  struct Cells {
    int columns = 0, rows = 0;
  };
  /// The columns and rows that `count` children take in `self`'s rectangle as it stands.
  Cells CellsFor(const RectTransform& self, int count) const;
  static int CountPlaced(RectTransform& self);
};

}  // namespace Engine
