#pragma once
// ScrollRect: a scroll view. Its `content` (a child of `viewport`, unscaled; the viewport carries
// a RectMask so that only what is inside it is drawn) is placed in the viewport from the
// normalised position along each axis the view scrolls: 0 shows the content's left or bottom
// edge, 1 its right or top edge, anything between the matching share of what overflows. Content
// no larger than the viewport along an axis does not scroll: its anchored position there is 0.
//
// The content is placed in the canvas's frame pass, when the scroll view's own rectangle is
// current and before the viewport's and the content's are computed: a fitter on the content is
// asked first, so a content that grew this frame is placed for its new size the same frame, and
// a position written by code, a tween or a clip shows in the next pass. Placing it in LateUpdate
// instead would use the sizes of the frame before.
//
// A drag moves the content with the pointer and a scroll (wheel or two fingers) by
// `scrollSensitivity` canvas units a line; both change the normalised position, which Clamped
// keeps within 0..1 and Unrestricted does not.

#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/ui/layout_controller.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

class ScrollRect : public LayoutController {
 public:
  enum class MovementType { Unrestricted = 0, Clamped = 1 };

  Ref<RectTransform> content;
  /// The scroll view's own rectangle when not set.
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  float scrollSensitivity = 30;
  float horizontalNormalizedPosition = 0;
  /// Starts at the top.
  float verticalNormalizedPosition = 1;

  ScrollRect() : LayoutController(kBeginDrag | kDrag | kEndDrag | kScroll) {}

  Vector2 GetNormalizedPosition() const { return {horizontalNormalizedPosition, verticalNormalizedPosition}; }
  /// Clamped to 0..1 with Clamped movement.
  void SetNormalizedPosition(Vector2 position);

  void LayoutChildren(RectTransform& self) override;
  void OnBeginDrag(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override;
  void OnScroll(const PointerEventData& event) override;

 private:
  RectTransform& View();
  /// How far the content is larger than the viewport along each axis (0 or less: it fits).
  Vector2 Overflow();
  /// A screen point in the viewport's space.
  Vector2 InView(Vector2 pixel);
  /// Places the content along one axis of the viewport's rectangle `view`.
  void Place(RectTransform& target, const Rect& view, RectTransform::Axis axis, float normalized);

  bool dragging_ = false;
  Vector2 dragFrom_;
  Vector2 dragFromPosition_;
};

}  // namespace Engine
