/*
 * Registers DecalProjector's color and fadeFactor for reflection, each under its member's name.
 */
#include "engine/render/decal_projector.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(Engine::DecalProjector, Engine::Component) {
  type.Field("color", &Engine::DecalProjector::color);
  type.Field("fadeFactor", &Engine::DecalProjector::fadeFactor);
}
