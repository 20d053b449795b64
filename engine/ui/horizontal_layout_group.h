#pragma once
// HorizontalLayoutGroup: the children in a row, left to right, in sibling order (see
// StackLayoutGroup).

#include "engine/ui/stack_layout_group.h"

namespace Engine {

class HorizontalLayoutGroup : public StackLayoutGroup {
 public:
  HorizontalLayoutGroup() : StackLayoutGroup(RectTransform::Axis::Horizontal) {}
};

}  // namespace Engine
