#pragma once
// CanvasGroup: alpha and interaction for a whole subtree, so that a screen fades in as one and
// takes no input while it is not ready. A group's alpha multiplies those of the groups above it
// unless it ignores them; so do `interactable` and `blocksRaycasts` (any false above wins).

#include "engine/ui/ui_behaviour.h"

namespace Engine {

class CanvasGroup : public UiBehaviour {
 public:
  float alpha = 1;
  /// Whether the selectables (buttons) below it take clicks and focus.
  bool interactable = true;
  /// Whether its graphics can be hit by the pointer at all.
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

}  // namespace Engine
