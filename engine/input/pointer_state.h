#pragma once
// PointerState: the current pointer, the mouse or a finger on the screen, whichever moved last.

#include "engine/math/vector2.h"

namespace Engine {

struct PointerState {
  /// Held at the end of the Input stage: the primary mouse button or a finger is down.
  bool down = false;
  /// It went down (up) during this frame. Both can be true when a press began and ended in one frame.
  bool wentDown = false;
  bool wentUp = false;
  /// Pixels from the bottom-left corner of the window, y up.
  Vector2 position;
  /// The last press or release came from a finger (a lifted finger points at nothing).
  bool touch = false;
  /// Scrolled during this frame (the wheel, a touchpad), in lines, right and up.
  Vector2 scrollDelta;
};

}  // namespace Engine
