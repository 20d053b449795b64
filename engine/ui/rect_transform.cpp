/*
 * Computes an element's rectangle and keeps its Transform at the pivot. Refresh does the work: it
 * takes in moves made on the Transform, compares the inputs with the last ones, then writes the
 * rectangle and the position. rect() runs it from the top of the chain down, since a child needs
 * its parent's finished rectangle. An element driven by a canvas skips all this and gets its
 * rectangle from SetCanvasRect.
 */
#include "engine/ui/rect_transform.h"

#include <cstring>

#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/core/transform.h"

namespace Engine {

// Looks at the direct parent alone, so a parent without a RectTransform ends the chain, and rect()
// then places the element in an empty rectangle at the origin.
RectTransform* RectTransform::ParentRect() const {
  const Transform* parent = GetTransform().GetParent();
  return parent ? parent->GetEntity().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() {
  if (drivenByCanvas_) return rect_;
  RectTransform* parent = ParentRect();
  Refresh(parent ? parent->rect() : Rect{});
  return rect_;
}

bool RectTransform::Same(const Inputs& a, const Inputs& b) {
  // The byte comparison needs a struct without padding: five Vector2 and a Rect make 14 floats. A
  // NaN also equals itself this way, so it does not force a new computation at every call.
  static_assert(sizeof(Inputs) == 14 * sizeof(float), "Inputs is compared as plain floats");
  return std::memcmp(&a, &b, sizeof(Inputs)) == 0;
}

RectTransform::Inputs RectTransform::CurrentInputs(const Rect& parentRect) const {
  return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, parentRect};
}

bool RectTransform::Refresh(const Rect& parentRect) {
  if (drivenByCanvas_) return false;
  Transform& transform = GetTransform();
  Vector3 local = transform.GetLocalPosition();
  // Someone moved the Transform since it was placed here: the move is the anchored position's.
  bool moved = false;
  // Has to come before the inputs are gathered. If x was written as 30 and is now 50,
  // anchoredPosition.x grows by 20 and the position computed below comes out at 50 again;
  // otherwise the move would be overwritten.
  if (wrotePosition_ && (local.x != writtenPosition_.x || local.y != writtenPosition_.y)) {
    anchoredPosition.x += local.x - writtenPosition_.x;
    anchoredPosition.y += local.y - writtenPosition_.y;
    moved = true;
  }
  const Inputs inputs = CurrentInputs(parentRect);
  // Until a position has been written once, the computation goes ahead whatever the comparison
  // says.
  if (Same(inputs, last_) && wrotePosition_) return moved;
  last_ = inputs;

  const Vector2 parentMin = parentRect.Min(), parentSize = parentRect.Size();
  const Vector2 anchorLow{parentMin.x + parentSize.x * anchorMin.x, parentMin.y + parentSize.y * anchorMin.y};
  const Vector2 anchorHigh{parentMin.x + parentSize.x * anchorMax.x, parentMin.y + parentSize.y * anchorMax.y};
  // In a parent 200 wide, anchors 0 and 1 with a sizeDelta.x of -20 give a width of 180; with
  // pivot 0.5 the rectangle then starts at -90.
  const Vector2 size{anchorHigh.x - anchorLow.x + sizeDelta.x, anchorHigh.y - anchorLow.y + sizeDelta.y};
  const Rect next{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  if (next.width != rect_.width || next.height != rect_.height) ++sizeVersion_;
  const bool changed =
      next.x != rect_.x || next.y != rect_.y || next.width != rect_.width || next.height != rect_.height;
  rect_ = next;

  const Vector2 at{anchorLow.x + (anchorHigh.x - anchorLow.x) * pivot.x + anchoredPosition.x,
                   anchorLow.y + (anchorHigh.y - anchorLow.y) * pivot.y + anchoredPosition.y};
  const bool placed = !wrotePosition_ || at.x != local.x || at.y != local.y;
  // Replaces x and y alone; the Transform keeps its own z.
  local.x = at.x;
  local.y = at.y;
  transform.SetLocalPosition(local);
  writtenPosition_ = at;
  wrotePosition_ = true;
  return changed || placed || moved;
}

// With a parent 400 wide and anchors 0.25 and 0.75 the span is 200, so a size of 300 stores a
// sizeDelta of 100. The stored rectangle follows at the next refresh.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  RectTransform* parent = ParentRect();
  const Vector2 parentSize = parent ? parent->rect().Size() : Vector2{};
  if (axis == Axis::Horizontal)
    sizeDelta.x = size - parentSize.x * (anchorMax.x - anchorMin.x);
  else
    sizeDelta.y = size - parentSize.y * (anchorMax.y - anchorMin.y);
}

// Refresh returns early for a canvas root, so the size version is counted here as well, or meshes
// built for the old size would stay.
void RectTransform::SetCanvasRect(Vector2 size) {
  const Rect next{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  if (next.width != rect_.width || next.height != rect_.height) ++sizeVersion_;
  rect_ = next;
  sizeDelta = size;
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
  // Comes before the corners are transformed, because it may write the positions of this Transform
  // and of those above it.
  const Rect r = rect();
  const Transform& t = GetTransform();
  return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.y + r.height, 0}),
          t.TransformPoint({r.x + r.width, r.y + r.height, 0}), t.TransformPoint({r.x + r.width, r.y, 0})};
}

ENGINE_REFLECT(Engine::RectTransform, Engine::UiBehaviour) {
  type.Field("anchorMin", &RectTransform::anchorMin);
  type.Field("anchorMax", &RectTransform::anchorMax);
  type.Field("pivot", &RectTransform::pivot);
  type.Field("anchoredPosition", &RectTransform::anchoredPosition);
  type.Field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace Engine
