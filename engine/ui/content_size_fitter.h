#pragma once
// ContentSizeFitter: sizes its element, along the axes it fits, to the preferred size of the
// layout group on the same entity (its padding, children and spacing), or without a group to its
// LayoutElement's preferred size; along other axes the element keeps its size. The size is set
// with the current anchors, before the element's rectangle is computed in the canvas's pass, and
// only where it differs. A scroll view's content carries one so that it is as tall as its rows.

#include "engine/ui/layout_controller.h"

namespace Engine {

class ContentSizeFitter : public LayoutController {
 public:
  enum class FitMode { Unconstrained = 0, PreferredSize = 1 };

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void LayoutSelf(RectTransform& self) override;
};

}  // namespace Engine
