#pragma once

#include "engine/math/vector2.h"
#include "engine/ui/layout_controller.h"

namespace Tarnwick::UI {

/// Where an element stands in its parent: the RectTransform fields that place it, with the
/// RectTransform's own defaults.
struct RectPlacement {
  static constexpr bool kReflectedRecord = true;
  Engine::Vector2 anchorMin{0.5f, 0.5f};
  Engine::Vector2 anchorMax{0.5f, 0.5f};
  Engine::Vector2 pivot{0.5f, 0.5f};
  Engine::Vector2 anchoredPosition;
  Engine::Vector2 sizeDelta{100, 100};
};

/// An element laid out twice, for a screen held upright and one held sideways. The element's
/// authored RectTransform places it on a screen as tall as wide or taller; `landscape` places it
/// on a screen wider than tall (every field of it: those left out take the RectTransform's
/// defaults). A screen laid out for 1080 x 1920 is 1920 x 1080 canvas units sideways, so what is
/// stacked down a phone's height goes side by side, or closer together, there.
///
/// The placement for the screen's orientation is written as the element wakes, so that what reads
/// its rectangle then (a paged grid sizing its cells) sees the one it wakes on, and again in the
/// canvas's layout pass, before the rectangle is computed, when the orientation has changed: what
/// moves the element in between (a tween, a follower) is not undone every frame. A component
/// listed before this one on the entity wakes before the placement is written.
class OrientationLayout : public Engine::LayoutController {
 public:
  RectPlacement landscape;

  /// Keeps the authored placement as the upright one and places the element for the screen.
  void Awake() override;
  void LayoutSelf(Engine::RectTransform& self) override;

 private:
  void Place(Engine::RectTransform& self, bool sideways);

  RectPlacement upright_;
  bool sideways_ = false;  // the orientation last placed for
};

}  // namespace Tarnwick::UI
