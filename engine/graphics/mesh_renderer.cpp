/*
 * Enters a MeshRenderer in its world's mesh list while it is enabled, and exposes both shape
 * choices, primitive and mesh, to reflection along with the colour.
 */
#include "engine/graphics/mesh_renderer.h"

#include "engine/core/reflect.h"
#include "engine/graphics/draw_lists.h"

namespace Engine {

void MeshRenderer::OnEnable() { GetWorld().GetService<DrawLists>().meshes.Add(*this); }
void MeshRenderer::OnDisable() { GetWorld().GetService<DrawLists>().meshes.Remove(*this); }

}  // namespace Engine

ENGINE_REFLECT(Engine::MeshRenderer, Engine::Component) {
  type.Field("primitive", &Engine::MeshRenderer::primitive);
  type.Field("mesh", &Engine::MeshRenderer::mesh);
  type.Field("color", &Engine::MeshRenderer::color);
}
