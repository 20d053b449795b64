/*
 * Enrols the strip component in its world's draw list while it is enabled, and turns a baked path
 * into triangles from its positions and normals alone, without reading the component.
 */
#include "engine/graphics/path_strip_renderer.h"

#include "engine/core/reflect.h"
#include "engine/graphics/draw_lists.h"
#include "engine/paths/path_creator.h"
#include "engine/paths/vertex_path.h"

namespace Engine {

void PathStripRenderer::OnEnable() { GetWorld().GetService<DrawLists>().strips.Add(*this); }
void PathStripRenderer::OnDisable() { GetWorld().GetService<DrawLists>().strips.Remove(*this); }

TriangleList BuildPathStrip(const VertexPath& path, float width) {
  TriangleList strip;
  const auto positions = path.Positions();
  const auto normals = path.Normals();
  for (size_t i = 0; i < positions.size(); ++i) {
    strip.vertices.push_back(positions[i] + normals[i] * (width / 2));
    strip.vertices.push_back(positions[i] - normals[i] * (width / 2));
  }
  // Path vertex i owns strip vertices 2i and 2i + 1, so the first segment gives triangles 0, 2, 3
  // and 0, 3, 1. Fewer than two path vertices give no triangles.
  for (int i = 0; i + 1 < static_cast<int>(positions.size()); ++i)
    strip.triangles.insert(strip.triangles.end(), {2 * i, 2 * i + 2, 2 * i + 3, 2 * i, 2 * i + 3, 2 * i + 1});
  return strip;
}

}  // namespace Engine

ENGINE_REFLECT(Engine::PathStripRenderer, Engine::Component) {
  type.Field("path", &Engine::PathStripRenderer::path);
  type.Field("width", &Engine::PathStripRenderer::width);
  type.Field("color", &Engine::PathStripRenderer::color);
}
