#pragma once
// InputControl: one physical control that an action can be bound to. In level data a control is
// {"device": "pointer", "control": "press"}:
//   pointer   "press" (the primary mouse button)
//   touch     "press" (any finger on the screen)
//   keyboard  a key name of key.h ("space", "p", "f11")
//   gamepad   "buttonSouth", "buttonEast", "buttonWest", "buttonNorth", "leftShoulder",
//             "rightShoulder", "leftStickPress", "rightStickPress", "start", "select",
//             "dpadUp", "dpadDown", "dpadLeft", "dpadRight" (any connected controller)
// Unknown device or control names are load errors at the field's JSON pointer.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/key.h"

namespace Engine {

class ReadContext;
using Json = nlohmann::json;

enum class InputDevice { Pointer, Touch, Keyboard, Gamepad };

struct InputControl {
  InputDevice device = InputDevice::Pointer;
  /// The Key for the keyboard, the GamepadButton for a gamepad; 0 (press) for pointer and touch.
  int code = 0;

  static InputControl PointerPress() { return {InputDevice::Pointer, 0}; }
  static InputControl TouchPress() { return {InputDevice::Touch, 0}; }
  static InputControl Keyboard(Key key) { return {InputDevice::Keyboard, static_cast<int>(key)}; }
  static InputControl Gamepad(GamepadButton button) { return {InputDevice::Gamepad, static_cast<int>(button)}; }

  friend bool operator==(const InputControl&, const InputControl&) = default;
};

/// "keyboard/space", for messages.
std::string ToString(const InputControl& control);

// Level-data codec of a control (see field_traits.h: found by argument-dependent lookup).
void ReadLeaf(InputControl& value, const Json& json, ReadContext& c);
void WriteLeaf(const InputControl& value, Json& json);
std::string DescribeLeaf(const InputControl*);

}  // namespace Engine
