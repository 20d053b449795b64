#pragma once
// RenderPass: one step of a frame, drawn into the frame's offscreen target through the frame's
// camera. The renderer runs its passes in the order of their slots; see Renderer::AddPass.

#include <glm/mat4x4.hpp>

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/platform/window.h"

namespace Engine {

struct RenderContext;

class Camera;

/// What a frame is drawn through and lit by.
struct FrameView {
  /// The camera drawn through; null when there is none (then only the passes from the UI's slot
  /// on run, and the fields below keep their defaults, except the size).
  const Camera* camera = nullptr;
  glm::mat4 viewProjection{1};
  Vector3 eye;
  PixelSize size;
  /// The first live DirectionalLight's, or the default light's.
  Vector3 lightDirection;
  Color lightColor;
  Color ambientColor;
};

class RenderPass {
 public:
  virtual ~RenderPass() = default;
  /// Called with the scene framebuffer bound and depth testing on, blending and culling off; a
  /// pass that changes that state puts it back.
  virtual void Draw(RenderContext& context, const FrameView& view) = 0;
};

}  // namespace Engine
