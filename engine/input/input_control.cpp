/*
 * Converts controls to and from JSON and message text, using name tables whose index is the enum
 * value. ReadLeaf resolves the device first, because that decides how the control name is looked
 * up, and it stores a result only if the whole binding was read without error. ToString and
 * WriteLeaf use the same tables in the other direction, so device and gamepad button names match
 * what ReadLeaf accepts.
 */
#include "engine/input/input_control.h"

#include <array>

#include "engine/core/serialization_context.h"

namespace Engine {
namespace {

// Must stay in the order of InputDevice, since positions are cast to it: "touch" is at 1, as is
// InputDevice::Touch.
constexpr std::array<std::string_view, 4> kDeviceNames = {"pointer", "touch", "keyboard", "gamepad"};
constexpr std::array<std::string_view, 14> kGamepadNames = {
    "buttonSouth",     "buttonEast", "buttonWest", "buttonNorth", "leftShoulder", "rightShoulder", "leftStickPress",
    "rightStickPress", "start",      "select",     "dpadUp",      "dpadDown",     "dpadLeft",      "dpadRight",
};
// Stops the build when the number of names and buttons differ; it does not notice two names in the
// wrong order.
static_assert(kGamepadNames.size() == static_cast<size_t>(GamepadButton::DpadRight) + 1);

template <size_t N>
std::string Join(const std::array<std::string_view, N>& names) {
  std::string text;
  for (std::string_view name : names) text += (text.empty() ? "" : ", ") + std::string(name);
  return text;
}

template <size_t N>
std::optional<int> IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
  for (size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<int>(i);
  return std::nullopt;
}

std::string_view ControlName(const InputControl& control) {
  switch (control.device) {
    case InputDevice::Pointer:
    case InputDevice::Touch:
      return "press";
    case InputDevice::Keyboard:
      return KeyName(static_cast<Key>(control.code));
    case InputDevice::Gamepad:
      return kGamepadNames[control.code];
  }
  return {};
}

}  // namespace

std::string ToString(const InputControl& control) {
  return std::string(kDeviceNames[static_cast<int>(control.device)]) + "/" + std::string(ControlName(control));
}

void ReadLeaf(InputControl& value, const Json& j, ReadContext& c) {
  if (!j.is_object()) return c.Expected(DescribeLeaf(&value), j);
  // The context may already hold errors from earlier fields, so success is judged by the count not
  // growing rather than by it being zero.
  const size_t errorsBefore = c.ErrorCount();
  for (const auto& [name, member] : j.items()) {
    if (name != "device" && name != "control") {
      PointerScope scope(c, name);
      c.Error("unknown field '" + name + "' of a binding (expected \"device\" and \"control\")");
    }
  }
  const auto readName = [&](const char* member) -> std::optional<std::string> {
    PointerScope scope(c, member);
    if (!j.contains(member)) {
      c.Error(std::string("missing \"") + member + "\"");
      return std::nullopt;
    }
    if (!j[member].is_string()) {
      c.Expected("a string", j[member]);
      return std::nullopt;
    }
    return j[member].get<std::string>();
  };
  // Both members are read before either is checked, so a binding that lacks both gets two errors
  // in one load.
  const auto deviceName = readName("device");
  const auto controlName = readName("control");
  if (!deviceName || !controlName) return;

  const auto device = IndexOf(kDeviceNames, *deviceName);
  if (!device) {
    PointerScope scope(c, "device");
    return c.Expected("a device (" + Join(kDeviceNames) + ")", j["device"]);
  }
  InputControl read{static_cast<InputDevice>(*device), 0};
  PointerScope scope(c, "control");
  switch (read.device) {
    case InputDevice::Pointer:
    case InputDevice::Touch:
      if (*controlName != "press") c.Expected("a " + *deviceName + " control (press)", j["control"]);
      break;
    case InputDevice::Keyboard:
      if (auto key = KeyFromName(*controlName))
        read.code = static_cast<int>(*key);
      else
        c.Expected("a key name (\"space\", \"p\", \"escape\", \"f1\", ...)", j["control"]);
      break;
    case InputDevice::Gamepad:
      if (auto button = IndexOf(kGamepadNames, *controlName))
        read.code = *button;
      else
        c.Expected("a gamepad button (" + Join(kGamepadNames) + ")", j["control"]);
      break;
  }
  // A binding with an error, even just an unknown extra field, leaves `value` as it was.
  if (c.ErrorCount() == errorsBefore) value = read;
}

void WriteLeaf(const InputControl& value, Json& j) {
  j = Json::object();
  j["device"] = kDeviceNames[static_cast<int>(value.device)];
  j["control"] = ControlName(value);
}

// The pointer is never read; its type alone selects this overload.
std::string DescribeLeaf(const InputControl*) { return "a binding {\"device\": ..., \"control\": ...}"; }

}  // namespace Engine
