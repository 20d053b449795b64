#pragma once

#include "engine/core/transform.h"
#include "engine/math/layer_mask.h"

namespace Tarnwick::CommonTools::Extensions::EngineExtensions {

/// Whether bit `layer` of `mask` is set; the layer is taken modulo 32 (35 is layer 3, -1 is 31),
/// as a shift of a 32-bit mask takes it.
bool Contains(Engine::LayerMask mask, int layer);
/// Maps `value` linearly from [from1, to1] onto [from2, to2], unclamped; from1 == to1 gives an
/// infinite or undefined result.
float Remap(float value, float from1, float to1, float from2, float to2);
/// Destroys every child entity of `transform` at once, from the last child to the first.
void ClearChildren(Engine::Transform& transform);

}  // namespace Tarnwick::CommonTools::Extensions::EngineExtensions
