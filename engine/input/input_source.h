#pragma once
// InputSource: where input comes from (the device, a scripted timeline, code). The input system
// asks every source once per frame, in the Input stage, for the events that are due.

#include <vector>

#include "engine/input/input_event.h"
#include "engine/math/vector2.h"

namespace Engine {

class InputSource {
 public:
  virtual ~InputSource() = default;
  /// Appends the events due in this frame, oldest first, and forgets them. `frameStartTime` is the
  /// game time (scaled seconds) at which the frame began: what happened up to then is due.
  /// `screenSize` is the world's Screen in pixels this frame, for sources that place the pointer
  /// on it.
  virtual void Poll(double frameStartTime, Vector2 screenSize, std::vector<InputEvent>& events) = 0;
};

}  // namespace Engine
