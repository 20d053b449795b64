#pragma once
// LayoutElement: what an element asks of the layout group that places it. Sizes below 0 are
// unset: a group that controls the child's size then gives it its minimum (0 when unset too), and
// one that does not keeps the child's own size. `ignoreLayout` takes the element out of its
// parent's group altogether (it keeps its own anchors and position).

#include "engine/ui/ui_behaviour.h"

namespace Engine {

class LayoutElement : public UiBehaviour {
 public:
  bool ignoreLayout = false;
  float minWidth = -1;
  float minHeight = -1;
  float preferredWidth = -1;
  float preferredHeight = -1;
};

}  // namespace Engine
