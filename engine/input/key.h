#pragma once
// Keyboard keys, named in level data by stable readable strings: "a".."z", "0".."9", "f1".."f12",
// "space", "enter", "escape", "upArrow", "leftShift", ... The names follow the key's label, not its
// position, so "p" is the key marked P on any layout.

#include <optional>
#include <string_view>

#include "engine/platform/device_controls.h"

namespace Engine {

/// The level-data name of a key ("space", "p", "f11").
std::string_view KeyName(Key key);
/// The key of a level-data name; nullopt for an unknown name. Names are case-sensitive.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace Engine
