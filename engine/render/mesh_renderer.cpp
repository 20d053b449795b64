/*
 * Registers MeshRenderer's primitive, mesh and color for reflection, each under its member's name.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(Engine::MeshRenderer, Engine::Component) {
  type.Field("primitive", &Engine::MeshRenderer::primitive);
  type.Field("mesh", &Engine::MeshRenderer::mesh);
  type.Field("color", &Engine::MeshRenderer::color);
}
