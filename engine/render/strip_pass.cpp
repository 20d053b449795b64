/*
 * Draws each live path strip with the lit program, using geometry built from its path and width
 * and cached under the strip's id. A strip with a bad field is reported and skipped, and the rest
 * still draw.
 */
#include <string>

#include "engine/core/errors.h"
#include "engine/graphics/path_strip_renderer.h"
#include "engine/paths/path_creator.h"
#include "engine/render/passes.h"
#include "engine/render/render_context.h"

namespace Engine {
namespace {

class StripPass : public RenderPass {
 public:
  void Draw(RenderContext& context, const FrameView& view) override {
    context.UseLit(view);
    // Strips lie on the ground they follow: pulled towards the camera in depth, they win there.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -1);
    for (PathStripRenderer* strip : context.lists.strips.Items()) {
      PathCreator* path = strip->path.Get();
      if (!path) {
        context.Report(*strip, NullReferenceError(&strip->path));
        continue;
      }
      // Negated so that a NaN width is refused as well.
      if (!(strip->width > 0)) {
        context.Report(*strip, AuthoringError("the field 'width' must be above zero, found " +
                                              std::to_string(strip->width) + "; the strip is not drawn"));
        continue;
      }
      // Built on the first draw only: later edits to the path or width do not change the cached
      // strip.
      const auto* mesh = context.Cached(*strip, [path, strip]() -> std::optional<TriangleList> {
        return BuildPathStrip(path->GetVertexPath(), strip->width);
      });
      // The identity matrix means the strip's vertices are taken as world positions; alpha is
      // forced to 1.
      context.DrawLit(*mesh, glm::mat4(1), {strip->color.r, strip->color.g, strip->color.b, 1});
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
};

}  // namespace

std::unique_ptr<RenderPass> MakeStripPass() { return std::make_unique<StripPass>(); }

}  // namespace Engine
