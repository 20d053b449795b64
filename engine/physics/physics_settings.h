#pragma once
// Project-wide physics settings, read from assets/config/physics.json:
//
//   { "gravity": [0, -9.81, 0],
//     "layerNames": { "8": "Runner", "9": "Wall" },
//     "ignore": [["Runner", "Wall"], [3, 3]] }
//
// Every member is optional. "ignore" lists pairs of layers (numbers or names given in
// "layerNames") whose colliders never touch and whose triggers never see each other; every other
// pair collides.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/base/expected.h"
#include "engine/math/layer_mask.h"
#include "engine/math/vector3.h"

namespace Engine {

struct PhysicsSettings {
  Vector3 gravity{0, -9.81f, 0};                    // m/s²
  std::array<std::string, kLayerCount> layerNames;  // empty for unnamed layers

  /// The settings of `file`; a missing file gives the defaults. A malformed file gives an error
  /// naming the file and the JSON pointer of the first problem, what was expected and what was found.
  static Expected<PhysicsSettings> Load(const std::filesystem::path& file);

  /// Whether colliders on layers a and b (0..31) may touch and see each other.
  bool LayersCollide(int a, int b) const { return (collides_[a] >> b) & 1u; }
  void SetLayersCollide(int a, int b, bool collide);
  /// The layers that layer `layer` collides with, as a mask.
  uint32_t CollisionMask(int layer) const { return collides_[layer]; }
  /// The layer named `name`, or -1.
  int NameToLayer(std::string_view name) const;

 private:
  std::array<uint32_t, kLayerCount> collides_ = FullMatrix();
  static constexpr std::array<uint32_t, kLayerCount> FullMatrix() {
    std::array<uint32_t, kLayerCount> rows{};
    rows.fill(0xFFFFFFFFu);
    return rows;
  }
};

}  // namespace Engine
