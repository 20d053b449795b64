#pragma once

#include <cstdint>
#include <initializer_list>

namespace Engine {

constexpr int kLayerCount = 32;

/// A set of layers (0..31) as a bit mask; bit n is layer n. Used to filter physics queries,
/// collisions and cameras.
struct LayerMask {
  uint32_t value = 0;

  /// The mask holding exactly the given layers; layers outside 0..31 are ignored.
  static LayerMask FromLayers(std::initializer_list<int> layers);
  static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
  static constexpr LayerMask Nothing() { return {0}; }

  /// True when layer is in the mask; false for a layer outside 0..31.
  bool Contains(int layer) const;
};

}  // namespace Engine
