/*
 * Switches an element's RectTransform between an upright and a sideways placement. Awake sets the
 * first one, and LayoutSelf compares the screen with `sideways_`, the orientation last placed, and
 * calls Place when they differ.
 */
#include "game/UI/OrientationLayout.h"

#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/core/screen.h"
#include "engine/ui/rect_transform.h"

namespace Tarnwick::UI {

namespace {

// A square screen counts as upright: 1080 x 1080 gives false, 1920 x 1080 gives true.
bool Sideways(Engine::World& world) {
  const Engine::Screen& screen = world.GetService<Engine::Screen>();
  return screen.width > screen.height;
}

}  // namespace

void OrientationLayout::Awake() {
  // Without a RectTransform the canvas never lays the element out, so there is nothing to keep.
  auto* rect = GetEntity().GetComponent<Engine::RectTransform>();
  if (!rect) return;
  // Copied before Place, which may write `landscape` over these same fields; after that the
  // authored values could not be read back.
  upright_ = {rect->anchorMin, rect->anchorMax, rect->pivot, rect->anchoredPosition, rect->sizeDelta};
  Place(*rect, Sideways(GetWorld()));
}

void OrientationLayout::LayoutSelf(Engine::RectTransform& self) {
  if (const bool sideways = Sideways(GetWorld()); sideways != sideways_) Place(self, sideways);
}

// Records the orientation along with the fields, so LayoutSelf leaves the element alone until the
// next turn of the screen.
void OrientationLayout::Place(Engine::RectTransform& self, bool sideways) {
  sideways_ = sideways;
  const RectPlacement& placement = sideways ? landscape : upright_;
  self.anchorMin = placement.anchorMin;
  self.anchorMax = placement.anchorMax;
  self.pivot = placement.pivot;
  self.anchoredPosition = placement.anchoredPosition;
  self.sizeDelta = placement.sizeDelta;
}

ENGINE_REFLECT_RECORD(Tarnwick::UI::RectPlacement) {
  type.Field("anchorMin", &RectPlacement::anchorMin);
  type.Field("anchorMax", &RectPlacement::anchorMax);
  type.Field("pivot", &RectPlacement::pivot);
  type.Field("anchoredPosition", &RectPlacement::anchoredPosition);
  type.Field("sizeDelta", &RectPlacement::sizeDelta);
}

ENGINE_REFLECT(Tarnwick::UI::OrientationLayout, Engine::LayoutController) {
  type.Field("landscape", &OrientationLayout::landscape);
}

}  // namespace Tarnwick::UI
