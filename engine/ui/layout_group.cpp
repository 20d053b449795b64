/*
 * Holds what the layout groups share: the test for which children take part, the arithmetic of
 * padding and alignment, and the writing of a child's anchors, size and position. Groups measure
 * from the top-left corner downwards, while rectangles have y growing upwards; SetChildAlongAxis
 * is where the one is turned into the other.
 */
#include "engine/ui/layout_group.h"

#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/core/transform.h"
#include "engine/ui/layout_element.h"

namespace Engine {
namespace {

// 0 and -0 compare equal here, so the -0 that SetChildAlongAxis makes for a position of 0 does not
// replace a stored 0. RectTransform compares its inputs bit for bit and would take that for a
// change.
void Write(float& field, float value) {
  if (field != value) field = value;
}

float& Along(Vector2& v, RectTransform::Axis axis) { return axis == RectTransform::Axis::Horizontal ? v.x : v.y; }

}  // namespace

// `rect` can be filled although the answer is false (an ignored child), so callers must go by the
// return value. A LayoutElement that is not live has no say.
bool LayoutGroup::IsPlaced(Transform& child, RectTransform*& rect) {
  Entity& entity = child.GetEntity();
  if (!entity.IsActiveInHierarchy()) return false;
  rect = entity.GetComponent<RectTransform>();
  if (!rect) return false;
  const LayoutElement* element = entity.GetComponent<LayoutElement>();
  return !(element && element->IsLive() && element->ignoreLayout);
}

// Reads the anchor's number as row * 3 + column: 5 gives column 2, so 1 along the horizontal, and
// row 1, so 0.5 along the vertical.
float LayoutGroup::AlignmentAlong(RectTransform::Axis axis) const {
  const int anchor = static_cast<int>(childAlignment);
  return (axis == RectTransform::Axis::Horizontal ? anchor % 3 : anchor / 3) * 0.5f;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, RectTransform::Axis axis, float position, float size) {
  const bool horizontal = axis == RectTransform::Axis::Horizontal;
  // Both anchors are pinned to one point first, which makes sizeDelta the child's full size; the
  // code below relies on that when it reads or writes it.
  Write(Along(child.anchorMin, axis), horizontal ? 0.0f : 1.0f);
  Write(Along(child.anchorMax, axis), horizontal ? 0.0f : 1.0f);
  if (size >= 0)
    Write(Along(child.sizeDelta, axis), size);
  else
    size = Along(child.sizeDelta, axis);
  // From the top-left corner, the pivot is `position` plus its share of the size in, rightwards
  // and downwards.
  const float pivot = horizontal ? child.pivot.x : 1 - child.pivot.y;
  // Vertically, with position 10, size 40 and pivot.y 0.25, the pivot lies 0.75 of the size below
  // the top edge: 10 + 30 = 40, written as -40.
  const float at = position + size * pivot;
  Write(Along(child.anchoredPosition, axis), horizontal ? at : -at);
}

float LayoutGroup::OwnSize(const RectTransform& child, RectTransform::Axis axis) {
  return axis == RectTransform::Axis::Horizontal ? child.sizeDelta.x : child.sizeDelta.y;
}

float LayoutGroup::PaddingAlong(RectTransform::Axis axis) const {
  return axis == RectTransform::Axis::Horizontal ? padding.left + padding.right : padding.top + padding.bottom;
}

float LayoutGroup::PaddingBefore(RectTransform::Axis axis) const {
  return axis == RectTransform::Axis::Horizontal ? padding.left : padding.top;
}

ENGINE_REFLECT_RECORD(Engine::RectOffset) {
  type.Field("left", &RectOffset::left);
  type.Field("right", &RectOffset::right);
  type.Field("top", &RectOffset::top);
  type.Field("bottom", &RectOffset::bottom);
}

ENGINE_REFLECT(Engine::LayoutGroup, Engine::LayoutController) {
  type.Field("padding", &LayoutGroup::padding);
  type.Field("childAlignment", &LayoutGroup::childAlignment);
}

}  // namespace Engine
