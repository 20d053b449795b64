#pragma once
// LayoutGroup: the base of the controllers that place their element's children (horizontal and
// vertical stacks, grids). The children it places are the active ones with a RectTransform whose
// LayoutElement (if any) does not ignore layout, in sibling order. A placed child is anchored to
// the top-left corner of the parent, and the group writes its anchors, anchored position and (where
// it controls the size) size delta only where the values differ, so a still layout changes nothing
// and the canvas rebuilds nothing.
//
// The children's block sits inside the rectangle less `padding`, aligned by `childAlignment` where
// it is smaller than the room there.

#include "engine/ui/layout_controller.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Engine {

/// Space kept free inside each edge of a rectangle, in canvas units.
struct RectOffset {
  static constexpr bool kReflectedRecord = true;
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public LayoutController {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  /// The size the group needs for its children as they stand: padding, children and spacing
  /// along `axis` (what a ContentSizeFitter sizes the element to). `self` is the group's element.
  virtual float PreferredSize(RectTransform& self, RectTransform::Axis axis) = 0;

 protected:
  /// Whether `child` is one the group places (see above); fills `rect` then.
  static bool IsPlaced(Transform& child, RectTransform*& rect);
  /// The fraction of the free room left before the block along `axis`: 0, 0.5 or 1 from the
  /// left, or from the top.
  float AlignmentAlong(RectTransform::Axis axis) const;
  /// Places `child` along `axis` at `position` from the parent's left (or top) edge, with `size`
  /// (or its own size when `size` < 0). Anchors it to the top-left corner.
  static void SetChildAlongAxis(RectTransform& child, RectTransform::Axis axis, float position, float size);
  /// The child's size along `axis` as it stands (its size delta: it is anchored to a point).
  static float OwnSize(const RectTransform& child, RectTransform::Axis axis);
  float PaddingAlong(RectTransform::Axis axis) const;
  float PaddingBefore(RectTransform::Axis axis) const;
};

}  // namespace Engine
