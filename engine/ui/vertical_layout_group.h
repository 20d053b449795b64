#pragma once
// VerticalLayoutGroup: the children in a column, top to bottom, in sibling order (see
// StackLayoutGroup).

#include "engine/ui/stack_layout_group.h"

namespace Engine {

class VerticalLayoutGroup : public StackLayoutGroup {
 public:
  VerticalLayoutGroup() : StackLayoutGroup(RectTransform::Axis::Vertical) {}
};

}  // namespace Engine
