/*
 * Reads the physics settings from JSON and keeps the matrix of layers that collide. Load parses
 * the text and hands it to Read, which checks and stores one member at a time and stops at the
 * first problem. Load then turns that problem into an error with the file's name, which
 * PhysicsWorld logs before it falls back to the defaults.
 */
#include "engine/physics/physics_settings.h"

#include <nlohmann/json.hpp>

#include "engine/base/file_io.h"
#include "engine/core/serialization_context.h"

namespace Engine {
namespace {

// What Read found wrong: the JSON pointer of the place, empty for the root, and the text for the
// user.
struct Problem {
  std::string pointer;
  std::string message;
};

// Leaves `out` as it was when the value is not a number.
bool ReadNumber(const Json& json, float& out) {
  if (!json.is_number()) return false;
  out = json.get<float>();
  return true;
}

// A layer given as its number or as a name of "layerNames".
int ReadLayer(const PhysicsSettings& settings, const Json& json) {
  // Only integers count: 3 is a layer, while 3.0 is a floating-point value and ends as -1.
  if (json.is_number_integer()) {
    const int layer = json.get<int>();
    return layer >= 0 && layer < kLayerCount ? layer : -1;
  }
  if (json.is_string()) return settings.NameToLayer(json.get<std::string>());
  return -1;
}

// Fills `settings` as it goes, so after a problem they may be half changed; Load then returns the
// error and drops them.
std::optional<Problem> Read(const Json& root, PhysicsSettings& settings) {
  using Pointer = Json::json_pointer;
  if (!root.is_object()) return Problem{"", "expected an object, found " + DescribeJson(root)};
  for (const auto& [key, value] : root.items())
    if (key != "gravity" && key != "layerNames" && key != "ignore")
      return Problem{(Pointer() / key).to_string(), "expected gravity, layerNames or ignore, found an unknown member"};

  if (const auto g = root.find("gravity"); g != root.end()) {
    const Pointer at = Pointer() / "gravity";
    if (!g->is_array() || g->size() != 3 || !ReadNumber((*g)[0], settings.gravity.x) ||
        !ReadNumber((*g)[1], settings.gravity.y) || !ReadNumber((*g)[2], settings.gravity.z))
      return Problem{at.to_string(), "expected [x, y, z] in m/s², found " + DescribeJson(*g)};
  }
  // Must come before "ignore", whose pairs may use these names.
  if (const auto names = root.find("layerNames"); names != root.end()) {
    const Pointer at = Pointer() / "layerNames";
    if (!names->is_object())
      return Problem{at.to_string(), "expected an object of layer names, found " + DescribeJson(*names)};
    for (const auto& [key, value] : names->items()) {
      int layer = -1;
      // stoi throws on a key that is no number or too large for an int, which leaves -1. It also
      // stops at the first character that is not a digit: "8a" gives 8 with one of two characters
      // used, so the length check rejects it.
      try {
        size_t used = 0;
        layer = std::stoi(key, &used);
        if (used != key.size()) layer = -1;
      } catch (const std::exception&) {
      }
      if (layer < 0 || layer >= kLayerCount)
        return Problem{(at / key).to_string(), "expected a layer number 0..31 as the key, found \"" + key + "\""};
      if (!value.is_string() || value.get<std::string>().empty())
        return Problem{(at / key).to_string(), "expected a non-empty name, found " + DescribeJson(value)};
      settings.layerNames[layer] = value.get<std::string>();
    }
  }
  if (const auto ignore = root.find("ignore"); ignore != root.end()) {
    const Pointer at = Pointer() / "ignore";
    if (!ignore->is_array())
      return Problem{at.to_string(), "expected a list of layer pairs, found " + DescribeJson(*ignore)};
    for (size_t i = 0; i < ignore->size(); ++i) {
      const Json& pair = (*ignore)[i];
      if (!pair.is_array() || pair.size() != 2)
        return Problem{(at / i).to_string(), "expected a pair [layer, layer], found " + DescribeJson(pair)};
      // A bad second layer in the first pair is reported at /ignore/0/1.
      int layers[2];
      for (size_t side = 0; side < 2; ++side) {
        layers[side] = ReadLayer(settings, pair[side]);
        if (layers[side] < 0)
          return Problem{(at / i / side).to_string(),
                         "expected a layer number 0..31 or a name of layerNames, found " + DescribeJson(pair[side])};
      }
      settings.SetLayersCollide(layers[0], layers[1], false);
    }
  }
  return std::nullopt;
}

}  // namespace

Expected<PhysicsSettings> PhysicsSettings::Load(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return PhysicsSettings{};
  Expected<std::string> text = ReadFile(file);
  if (!text) return text.error();
  Json json;
  try {
    json = Json::parse(text.value());
  } catch (const Json::parse_error& e) {
    return Error{file.string() + ": not valid JSON (byte " + std::to_string(e.byte) + ")"};
  }
  PhysicsSettings settings;
  if (auto problem = Read(json, settings)) {
    // A problem at the root has no pointer, so its message follows the file name directly.
    const std::string pointer = problem->pointer.empty() ? "" : problem->pointer + ": ";
    return Error{file.string() + ": " + pointer + problem->message};
  }
  return settings;
}

// Both rows change together, since the broadphase filter needs each layer to accept the other.
// Ignoring 8 and 9 clears bit 9 of row 8 and bit 8 of row 9. Both layers must be 0..31: nothing
// here checks them.
void PhysicsSettings::SetLayersCollide(int a, int b, bool collide) {
  if (collide) {
    collides_[a] |= 1u << b;
    collides_[b] |= 1u << a;
  } else {
    collides_[a] &= ~(1u << b);
    collides_[b] &= ~(1u << a);
  }
}

// Searches upwards from layer 0, so the lowest number wins when two layers share a name.
int PhysicsSettings::NameToLayer(std::string_view name) const {
  for (int layer = 0; layer < kLayerCount; ++layer)
    if (layerNames[layer] == name) return layer;
  return -1;
}

}  // namespace Engine
