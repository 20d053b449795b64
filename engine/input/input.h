#pragma once
// Input: the key and pointer state of the current world's input system, for per-frame code
// (a pause key, a pointer-following hand). Values are those of this frame's Input stage.

#include "engine/input/key.h"
#include "engine/input/pointer_state.h"

namespace Engine::Input {

/// Held at the end of this frame's Input stage.
bool GetKey(Key key);
/// Went down during this frame (true for that one frame only).
bool GetKeyDown(Key key);
/// Went up during this frame (true for that one frame only).
bool GetKeyUp(Key key);
/// A controller button (of any connected controller) is held; went down during this frame.
bool GetButton(GamepadButton button);
bool GetButtonDown(GamepadButton button);
/// The current pointer (mouse or touch): press state and position in pixels.
const PointerState& Pointer();

}  // namespace Engine::Input
