#pragma once
// The keys and buttons the devices have, as the platform reports them. Only the platform knows
// how its system names them; the input names them for level data (see engine/input/key.h).

namespace Engine {

// clang-format off
enum class Key {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Space, Enter, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
  Minus, Equals, Comma, Period, Slash, Semicolon, Quote, Backquote, LeftBracket, RightBracket, Backslash
};
// clang-format on

inline constexpr int kKeyCount = static_cast<int>(Key::Backslash) + 1;

/// Face buttons by position, so bindings read the same for every controller layout.
enum class GamepadButton {
  South,
  East,
  West,
  North,
  LeftShoulder,
  RightShoulder,
  LeftStickPress,
  RightStickPress,
  Start,
  Select,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
};

inline constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::DpadRight) + 1;

}  // namespace Engine
