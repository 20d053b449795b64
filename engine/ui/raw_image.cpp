/*
 * Draws a texture set from code as one quad, with the whole texture on it. MainTexture treats a
 * texture of width 0 as none, and both the change test and the mesh go through it, so such a
 * texture adds nothing to the mesh.
 */
#include "engine/ui/raw_image.h"

#include "engine/core/reflect.h"
#include "engine/ui/texture.h"

namespace Engine {

const Texture* RawImage::MainTexture() const { return texture_ && texture_->width > 0 ? texture_ : nullptr; }

bool RawImage::ContentChanged() {
  const Texture* texture = MainTexture();
  // The pointer, id and version are compared together, so another texture, or a new version of the
  // same one, counts as a change. The snapshot is replaced when a change is reported, so the next
  // call starts from it.
  const Inputs now{texture, texture ? texture->id : 0, texture ? texture->version : 0, preserveAspect};
  if (now == last_) return false;
  last_ = now;
  return true;
}

void RawImage::Populate(UiMesh& mesh, const Rect& rect) {
  const Texture* texture = MainTexture();
  if (!texture) return;
  const Vector2 size{static_cast<float>(texture->width), static_cast<float>(texture->height)};
  const Rect at = preserveAspect ? FitAspect(rect, size) : rect;
  const auto corner = [](float x, float y, float u, float v) {
    UiVertex vertex;
    vertex.position = {x, y, 0};
    vertex.uv = {u, v};
    vertex.shading = UiShading::Sprite;
    return vertex;
  };
  const UiVertex corners[4] = {corner(at.x, at.y, 0, 0), corner(at.x, at.y + at.height, 0, 1),
                               corner(at.x + at.width, at.y + at.height, 1, 1), corner(at.x + at.width, at.y, 1, 0)};
  mesh.AddQuad(corners);
}

ENGINE_REFLECT(Engine::RawImage, Engine::Graphic) { type.Field("preserveAspect", &RawImage::preserveAspect); }

}  // namespace Engine
