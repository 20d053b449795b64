/*
 * Stateless helpers for layer masks, number ranges and transform children.
 */
#include "game/CommonTools/Extensions/EngineExtensions.h"

#include "engine/core/entity.h"
#include "engine/core/world.h"

namespace Tarnwick::CommonTools::Extensions::EngineExtensions {

bool Contains(Engine::LayerMask mask, int layer) {
  // Masking with 31 keeps the shift below the type's width, beyond which it would be undefined.
  const uint32_t bit = 1u << (static_cast<unsigned>(layer) & 31u);
  return (mask.value & bit) != 0;
}

float Remap(float value, float from1, float to1, float from2, float to2) {
  return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

void ClearChildren(Engine::Transform& transform) {
  Engine::World& world = transform.GetEntity().GetWorld();
  // Going backwards keeps the remaining indices valid as children disappear.
  for (size_t i = transform.ChildCount(); i > 0; --i) world.DestroyImmediate(transform.GetChild(i - 1).GetEntity());
}

}  // namespace Tarnwick::CommonTools::Extensions::EngineExtensions
