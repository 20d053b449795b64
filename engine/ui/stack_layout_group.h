#pragma once
// StackLayoutGroup: the children one after another along an axis, `spacing` apart (the common
// part of HorizontalLayoutGroup, left to right, and VerticalLayoutGroup, top to bottom).
//
// Along each axis, a group that controls the children's size gives each its preferred size (its
// LayoutElement's, else its minimum, else 0); one that does not keeps the size the child has.
// With `childForceExpand...` the room left along the stacking axis is shared out evenly between
// the children's slots (a controlled child fills its slot, another is aligned in it), and across
// it a controlled child fills the room. Children do not shrink below their size when the room is
// short: the block overflows, aligned as usual.

#include "engine/ui/layout_group.h"

namespace Engine {

class StackLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  void LayoutChildren(RectTransform& self) override;
  float PreferredSize(RectTransform& self, RectTransform::Axis axis) override;

 protected:
  explicit StackLayoutGroup(RectTransform::Axis axis) : axis_(axis) {}

 private:
  bool Controls(RectTransform::Axis axis) const;
  bool Expands(RectTransform::Axis axis) const;
  float ChildSize(const RectTransform& child, RectTransform::Axis axis) const;

  RectTransform::Axis axis_;
};

}  // namespace Engine
