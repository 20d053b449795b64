/*
 * Translates keys to level-data names and back through one table indexed by the key's enum value.
 * KeyName indexes the table and KeyFromName searches it, so the two directions cannot disagree.
 * Filling it relies on the letters, digits and function keys each being a consecutive run in the
 * enum, with the listed keys running from Space to the end.
 */
#include "engine/input/key.h"

#include <array>
#include <string>

namespace Engine {
namespace {

// Letters, digits and function keys are named by rule; the rest by this list, in enum order.
constexpr std::string_view kNamedKeys[] = {
    "space",      "enter",    "escape",    "tab",     "backspace", "delete",      "insert",       "home",
    "end",        "pageUp",   "pageDown",  "upArrow", "downArrow", "leftArrow",   "rightArrow",   "leftShift",
    "rightShift", "leftCtrl", "rightCtrl", "leftAlt", "rightAlt",  "minus",       "equals",       "comma",
    "period",     "slash",    "semicolon", "quote",   "backquote", "leftBracket", "rightBracket", "backslash",
};
// This checks only the length of the list; two swapped names would still compile and mislabel both
// keys.
static_assert(std::size(kNamedKeys) == kKeyCount - static_cast<int>(Key::Space));

const std::array<std::string, kKeyCount>& Names() {
  // Built once on first use and kept until the program ends, so the views KeyName returns stay
  // valid.
  static const std::array<std::string, kKeyCount> names = [] {
    std::array<std::string, kKeyCount> n;
    for (int i = 0; i < 26; ++i) n[static_cast<int>(Key::A) + i] = std::string(1, static_cast<char>('a' + i));
    for (int i = 0; i < 10; ++i) n[static_cast<int>(Key::Digit0) + i] = std::string(1, static_cast<char>('0' + i));
    for (int i = 0; i < 12; ++i) n[static_cast<int>(Key::F1) + i] = "f" + std::to_string(i + 1);
    for (size_t i = 0; i < std::size(kNamedKeys); ++i) n[static_cast<int>(Key::Space) + i] = kNamedKeys[i];
    return n;
  }();
  return names;
}

}  // namespace

std::string_view KeyName(Key key) { return Names()[static_cast<int>(key)]; }

std::optional<Key> KeyFromName(std::string_view name) {
  const auto& names = Names();
  for (int i = 0; i < kKeyCount; ++i)
    if (names[i] == name) return static_cast<Key>(i);
  return std::nullopt;
}

}  // namespace Engine
