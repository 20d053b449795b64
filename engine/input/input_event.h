#pragma once
// InputEvent: what an input source reports, in the order it happened.

#include <optional>

#include "engine/input/input_control.h"
#include "engine/math/vector2.h"

namespace Engine {

struct InputEvent {
  enum class Kind { Down, Up, PointerMove, Scroll };
  Kind kind = Kind::Down;
  /// The control that went down or up; unused by PointerMove.
  InputControl control;
  /// Pointer position in pixels from the bottom-left corner of the window, y up. Set by
  /// PointerMove and by pointer and touch presses that know where they happened.
  std::optional<Vector2> position;
  /// Scroll: lines, right and up.
  Vector2 scroll;

  static InputEvent Down(InputControl control, std::optional<Vector2> at = std::nullopt) {
    return {Kind::Down, control, at};
  }
  static InputEvent Up(InputControl control, std::optional<Vector2> at = std::nullopt) {
    return {Kind::Up, control, at};
  }
  static InputEvent Move(Vector2 at) { return {Kind::PointerMove, {}, at}; }
  static InputEvent Scroll(Vector2 lines) { return {Kind::Scroll, {}, std::nullopt, lines}; }
};

}  // namespace Engine
