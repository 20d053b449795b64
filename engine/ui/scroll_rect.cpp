/*
 * Scrolls a content rectangle inside a view by a normalised position, where 0 shows the left or
 * bottom end and 1 the right or top. Dragging and the wheel change just that position;
 * LayoutChildren turns it into the content's anchored position during the frame pass. The position
 * is a fraction of the overflow, the content's size beyond the view's, so pointer distances are
 * divided by it. The drag handlers share the state that OnBeginDrag records.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>

#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/core/transform.h"

namespace Engine {

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  if (movementType == MovementType::Clamped)
    position = {std::clamp(position.x, 0.0f, 1.0f), std::clamp(position.y, 0.0f, 1.0f)};
  horizontalNormalizedPosition = position.x;
  verticalNormalizedPosition = position.y;
}

// Without a viewport the scroll rect's own element is the view, and it must then have a
// RectTransform.
RectTransform& ScrollRect::View() {
  RectTransform* view = viewport.Get();
  return view ? *view : *GetEntity().GetComponent<RectTransform>();
}

// Uses `content` without a test, so callers check it first. A component is zero or negative where
// the content fits.
Vector2 ScrollRect::Overflow() {
  const Vector2 inner = content->rect().Size(), outer = View().rect().Size();
  return {inner.x - outer.x, inner.y - outer.y};
}

// Measured in the view's space, not the content's: the content moves during a drag, and its space
// would move with it.
Vector2 ScrollRect::InView(Vector2 pixel) {
  const Vector3 p = View().GetTransform().InverseTransformPoint({pixel.x, pixel.y, 0});
  return {p.x, p.y};
}

// Takes the content's anchors as fractions of `view`, so the result holds when the content's
// parent rectangle is the view's.
void ScrollRect::Place(RectTransform& target, const Rect& view, RectTransform::Axis axis, float normalized) {
  const bool x = axis == RectTransform::Axis::Horizontal;
  const float viewMin = x ? view.x : view.y, viewSize = x ? view.width : view.height;
  const float anchorLow = viewMin + viewSize * (x ? target.anchorMin.x : target.anchorMin.y);
  const float anchorHigh = viewMin + viewSize * (x ? target.anchorMax.x : target.anchorMax.y);
  const float pivot = x ? target.pivot.x : target.pivot.y;
  const float size = anchorHigh - anchorLow + (x ? target.sizeDelta.x : target.sizeDelta.y);
  // Computed from the inputs other than the anchored position, so that a still view writes the
  // same value bit for bit every frame.
  const float edgeAtZero = anchorLow + (anchorHigh - anchorLow) * pivot - pivot * size;
  const float overflow = size - viewSize;
  // View from -100, 200 high; content 500 high with anchors and pivot at the top (1): the edge at
  // zero is 100 - 500 = -400 and the overflow 300. Position 1 gives -100 - 300 + 400 = 0, the tops
  // level; position 0 gives 300, the content raised to show its lower end. Content that fits gets
  // 0, the place its anchors give it.
  const float wanted = overflow > 0 ? viewMin - normalized * overflow - edgeAtZero : 0;
  float& field = x ? target.anchoredPosition.x : target.anchoredPosition.y;
  if (field != wanted) field = wanted;
}

void ScrollRect::LayoutChildren(RectTransform& /*self*/) {
  RectTransform* target = content.Get();
  if (!target) return;
  // The content's fitters run before it is placed, because Place works from sizeDelta; with the
  // old size the content would be out of place for this pass.
  for (const auto& component : target->GetEntity().Components())
    if (component->IsLive() && component->GetType().IsA(TypeOf<LayoutController>()))
      static_cast<LayoutController&>(*component).LayoutSelf(*target);
  // rect() rather than CurrentRect(), as a separate viewport may not have been refreshed yet in
  // this pass.
  const Rect view = View().rect();
  const bool clamped = movementType == MovementType::Clamped;
  // Clamped again here because the position fields can be written directly, past
  // SetNormalizedPosition.
  const auto position = [&](float p) { return clamped ? std::clamp(p, 0.0f, 1.0f) : p; };
  // An axis that is switched off is not written, so the content keeps its own anchored position
  // there.
  if (horizontal) Place(*target, view, RectTransform::Axis::Horizontal, position(horizontalNormalizedPosition));
  if (vertical) Place(*target, view, RectTransform::Axis::Vertical, position(verticalNormalizedPosition));
}

void ScrollRect::OnBeginDrag(const PointerEventData& event) {
  if (!content) return;
  dragging_ = true;
  dragFrom_ = InView(event.position);
  dragFromPosition_ = GetNormalizedPosition();
}

// Works from the drag's start rather than adding up steps, so after the pointer overshoots a
// clamped end, coming back to a point gives the same position as before. With an overflow of 300,
// a pointer 30 higher lowers the position by 0.1.
void ScrollRect::OnDrag(const PointerEventData& event) {
  if (!dragging_ || !content) return;
  const Vector2 at = InView(event.position), overflow = Overflow();
  // The content follows the pointer: moving it up by d shows d more of its lower part.
  Vector2 next = GetNormalizedPosition();
  // The overflow test also keeps the division from meeting zero; an axis that fits keeps its
  // position.
  if (horizontal && overflow.x > 0) next.x = dragFromPosition_.x - (at.x - dragFrom_.x) / overflow.x;
  if (vertical && overflow.y > 0) next.y = dragFromPosition_.y - (at.y - dragFrom_.y) / overflow.y;
  SetNormalizedPosition(next);
}

void ScrollRect::OnEndDrag(const PointerEventData& /*event*/) { dragging_ = false; }

// The wheel's delta times the sensitivity is a distance in the content's units: a delta of 1 at
// sensitivity 30 over an overflow of 300 adds 0.1, towards the right or top.
void ScrollRect::OnScroll(const PointerEventData& event) {
  if (!content) return;
  const Vector2 overflow = Overflow();
  Vector2 next = GetNormalizedPosition();
  if (horizontal && overflow.x > 0) next.x += event.scrollDelta.x * scrollSensitivity / overflow.x;
  if (vertical && overflow.y > 0) next.y += event.scrollDelta.y * scrollSensitivity / overflow.y;
  SetNormalizedPosition(next);
}

ENGINE_REFLECT(Engine::ScrollRect, Engine::LayoutController) {
  type.Field("content", &ScrollRect::content);
  type.Field("viewport", &ScrollRect::viewport);
  type.Field("horizontal", &ScrollRect::horizontal);
  type.Field("vertical", &ScrollRect::vertical);
  type.Field("movementType", &ScrollRect::movementType);
  type.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
  type.Field("horizontalNormalizedPosition", &ScrollRect::horizontalNormalizedPosition);
  type.Field("verticalNormalizedPosition", &ScrollRect::verticalNormalizedPosition);
}

}  // namespace Engine
