#pragma once
// Keyboard keys, named in level data by stable readable strings: "a".."z", "0".."9", "f1".."f12",
// "space", "enter", "escape", "upArrow", "leftShift", ... The names follow the key's label, not its
// position, so "p" is the key marked P on any layout.

#include <optional>
#include <string_view>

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

/// The level-data name of a key ("space", "p", "f11").
std::string_view KeyName(Key key);
/// The key of a level-data name; nullopt for an unknown name. Names are case-sensitive.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace Engine
