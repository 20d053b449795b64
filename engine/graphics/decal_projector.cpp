/*
 * Ties a DecalProjector's place in the world's decal list to its enabled state, and exposes its
 * tint and fade to reflection under the names given as strings.
 */
#include "engine/graphics/decal_projector.h"

#include "engine/core/reflect.h"
#include "engine/graphics/draw_lists.h"

namespace Engine {

void DecalProjector::OnEnable() { GetWorld().GetService<DrawLists>().decals.Add(*this); }
void DecalProjector::OnDisable() { GetWorld().GetService<DrawLists>().decals.Remove(*this); }

}  // namespace Engine

ENGINE_REFLECT(Engine::DecalProjector, Engine::Component) {
  type.Field("color", &Engine::DecalProjector::color);
  type.Field("fadeFactor", &Engine::DecalProjector::fadeFactor);
}
