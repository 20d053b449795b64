#include "engine/math/layer_mask.h"

namespace Engine {
namespace {

// Layer numbers come from level data, so out-of-range values are tolerated rather than asserted;
// shifting by them would be undefined.
bool IsLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

}  // namespace

LayerMask LayerMask::FromLayers(std::initializer_list<int> layers) {
  LayerMask mask;
  for (const int layer : layers) {
    if (IsLayer(layer)) mask.value |= 1u << layer;
  }
  return mask;
}

bool LayerMask::Contains(int layer) const { return IsLayer(layer) && ((value >> layer) & 1u) != 0; }

}  // namespace Engine
