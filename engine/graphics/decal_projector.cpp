/*
 * Lists the decal while it is enabled; removal searches by execution order and sequence, so
 * neither may change in between. Its tint and fade are reflected.
 */
#include "engine/graphics/decal_projector.h"

#include "engine/core/reflect.h"
#include "engine/graphics/draw_lists.h"

namespace Engine {

void DecalProjector::OnEnable() { DrawLists::Current().decals.Add(*this); }
void DecalProjector::OnDisable() { DrawLists::Current().decals.Remove(*this); }

}  // namespace Engine

ENGINE_REFLECT(Engine::DecalProjector, Engine::Component) {
  type.Field("color", &Engine::DecalProjector::color);
  type.Field("fadeFactor", &Engine::DecalProjector::fadeFactor);
}
