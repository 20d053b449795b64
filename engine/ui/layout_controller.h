#pragma once
// LayoutController: a component that sets rectangles during the canvas's frame pass (layout
// groups, size fitters). The pass visits each element parent first; before the element's own
// rectangle is computed it calls LayoutSelf (a fitter sizing its element), after it LayoutChildren
// (a group placing the children, whose rectangles are computed next). Controllers write the
// RectTransform fields only where values differ, so an unchanged layout changes nothing.

#include "engine/ui/ui_behaviour.h"

namespace Engine {

class RectTransform;

class LayoutController : public UiBehaviour {
 public:
  virtual void LayoutSelf(RectTransform& /*self*/) {}
  virtual void LayoutChildren(RectTransform& /*self*/) {}

 protected:
  explicit LayoutController(unsigned handledPointerEvents = 0) : UiBehaviour(handledPointerEvents) {}
};

}  // namespace Engine
