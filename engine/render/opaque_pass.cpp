/*
 * Draws the frame's mesh renderers with the lit program. For each one MeshOf chooses the geometry,
 * a mesh asset before a primitive, and a null from it skips that renderer while the rest are still
 * drawn.
 */
#include <string>

#include "engine/core/errors.h"
#include "engine/core/transform.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/render/passes.h"
#include "engine/render/render_context.h"

namespace Engine {
namespace {

class OpaquePass : public RenderPass {
 public:
  void Draw(RenderContext& context, const FrameView& view) override {
    context.UseLit(view);
    // Alpha is passed as 1, so the colour's own alpha has no effect here.
    for (const MeshRenderer* r : context.lists.meshes.Items())
      if (const Gl::MeshBuffers* mesh = MeshOf(context, *r))
        context.DrawLit(*mesh, Placement(r->GetTransform()), {r->color.r, r->color.g, r->color.b, 1});
  }

 private:
  /// The mesh asset's geometry or the primitive's; null (with the authoring error reported) when
  /// there is nothing to draw.
  static const Gl::MeshBuffers* MeshOf(RenderContext& context, const MeshRenderer& r) {
    if (const Mesh* asset = r.mesh.Get()) {
      // An invalid mesh yields nullopt, which comes back as a null mesh and is reported below.
      const Gl::MeshBuffers* mesh = context.Cached(*asset, [asset]() -> std::optional<TriangleList> {
        if (!asset->IsValid()) return std::nullopt;
        return TriangleList{asset->vertices, asset->triangles};
      });
      if (!mesh)
        context.Report(r, AuthoringError("the field 'mesh' names a mesh whose triangles do not index its "
                                         "vertices; it is not drawn"));
      return mesh;
    }
    // The field was set but no longer resolves to a mesh. That is reported rather than hidden by
    // drawing the primitive, which is used only when generation is 0.
    if (r.mesh.Id().generation != 0) {
      context.Report(r, NullReferenceError(&r.mesh));
      return nullptr;
    }
    // Checked before Primitive is called, as the field may hold a number outside the enum: 6 is
    // reported and not drawn.
    if (!context.HasPrimitive(r.primitive)) {
      context.Report(r, AuthoringError("the field 'primitive' must be 0 to 5 (Box, Sphere, Capsule, Cylinder, Plane, "
                                       "Quad), found " +
                                       std::to_string(static_cast<int>(r.primitive)) + "; it is not drawn"));
      return nullptr;
    }
    return &context.Primitive(r.primitive);
  }
};

}  // namespace

std::unique_ptr<RenderPass> MakeOpaquePass() { return std::make_unique<OpaquePass>(); }

}  // namespace Engine
