/*
 * Places children in a row or column in two passes: the first adds up their sizes to find the room
 * left over, the second sets each child's position and, where controlled, its size. Both passes
 * and PreferredSize take sizes from ChildSize and skip what IsPlaced rejects, so they have to
 * agree on both for the block to line up.
 */
#include "engine/ui/stack_layout_group.h"

#include <algorithm>

#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/core/transform.h"
#include "engine/ui/layout_element.h"

namespace Engine {
namespace {

RectTransform::Axis Other(RectTransform::Axis axis) {
  return axis == RectTransform::Axis::Horizontal ? RectTransform::Axis::Vertical : RectTransform::Axis::Horizontal;
}

float Along(Vector2 v, RectTransform::Axis axis) { return axis == RectTransform::Axis::Horizontal ? v.x : v.y; }

}  // namespace

bool StackLayoutGroup::Controls(RectTransform::Axis axis) const {
  return axis == RectTransform::Axis::Horizontal ? childControlWidth : childControlHeight;
}

bool StackLayoutGroup::Expands(RectTransform::Axis axis) const {
  return axis == RectTransform::Axis::Horizontal ? childForceExpandWidth : childForceExpandHeight;
}

// An uncontrolled axis reports the child's present size. A controlled one uses the larger of
// minimum and preferred, so a minimum of 50 beats a preferred 30, and a negative preferred size
// falls back to the minimum.
float StackLayoutGroup::ChildSize(const RectTransform& child, RectTransform::Axis axis) const {
  if (!Controls(axis)) return OwnSize(child, axis);
  const LayoutElement* element = child.GetEntity().GetComponent<LayoutElement>();
  if (!element || !element->IsLive()) return 0;
  const bool horizontal = axis == RectTransform::Axis::Horizontal;
  const float least = std::max(0.0f, horizontal ? element->minWidth : element->minHeight);
  return std::max(least, horizontal ? element->preferredWidth : element->preferredHeight);
}

void StackLayoutGroup::LayoutChildren(RectTransform& self) {
  const RectTransform::Axis cross = Other(axis_);
  const Vector2 size = self.CurrentRect().Size();
  int count = 0;
  float total = 0;
  RectTransform* child = nullptr;
  for (Transform* t : self.GetTransform().Children())
    if (IsPlaced(*t, child)) ++count, total += ChildSize(*child, axis_);
  // From here on count is at least 1, which the division and the count - 1 gaps below rely on.
  if (count == 0) return;

  // For example, a width of 300 with padding 20, three children of 60 and spacing 10 leaves 300 -
  // 20 - 180 - 20 = 80.
  const float extra = Along(size, axis_) - PaddingAlong(axis_) - total - spacing * static_cast<float>(count - 1);
  // Only a surplus is shared. A negative extra goes to the alignment instead: with -40 and an
  // alignment of 0.5 the block starts 20 before the padding edge and overflows both ends equally.
  const bool share = Expands(axis_) && extra > 0;
  const float perSlot = share ? extra / static_cast<float>(count) : 0;
  float at = PaddingBefore(axis_) + (share ? 0 : extra * AlignmentAlong(axis_));
  const float crossRoom = Along(size, cross) - PaddingAlong(cross);
  for (Transform* t : self.GetTransform().Children()) {
    if (!IsPlaced(*t, child)) continue;
    const float own = ChildSize(*child, axis_);
    const float slot = own + perSlot;
    // A controlled child takes the whole slot as its size. Another keeps its own size (-1) and is
    // aligned within the slot, which moves it only when perSlot is above 0.
    if (Controls(axis_))
      SetChildAlongAxis(*child, axis_, at, slot);
    else
      SetChildAlongAxis(*child, axis_, at + (slot - own) * AlignmentAlong(axis_), -1);
    at += slot + spacing;

    // Across the stack each child is aligned on its own, against the full room between the
    // paddings.
    const float across = Controls(cross) && Expands(cross) ? crossRoom : ChildSize(*child, cross);
    SetChildAlongAxis(*child, cross, PaddingBefore(cross) + (crossRoom - across) * AlignmentAlong(cross),
                      Controls(cross) ? across : -1);
  }
}

// Along the stack the sizes and gaps add up; across it the widest child decides. Children of 60,
// 80 and 40 with spacing 10 and padding 20 on each axis need 220 along and, if their cross sizes
// are the same numbers, 100 across. Without children only the padding remains.
float StackLayoutGroup::PreferredSize(RectTransform& self, RectTransform::Axis axis) {
  int count = 0;
  float total = 0, widest = 0;
  RectTransform* child = nullptr;
  for (Transform* t : self.GetTransform().Children()) {
    if (!IsPlaced(*t, child)) continue;
    const float own = ChildSize(*child, axis);
    ++count, total += own, widest = std::max(widest, own);
  }
  if (axis != axis_) return PaddingAlong(axis) + widest;
  return PaddingAlong(axis) + total + (count > 1 ? spacing * static_cast<float>(count - 1) : 0);
}

ENGINE_REFLECT(Engine::StackLayoutGroup, Engine::LayoutGroup) {
  type.Field("spacing", &StackLayoutGroup::spacing);
  type.Field("childControlWidth", &StackLayoutGroup::childControlWidth);
  type.Field("childControlHeight", &StackLayoutGroup::childControlHeight);
  type.Field("childForceExpandWidth", &StackLayoutGroup::childForceExpandWidth);
  type.Field("childForceExpandHeight", &StackLayoutGroup::childForceExpandHeight);
}

}  // namespace Engine
