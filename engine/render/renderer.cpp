/*
 * Draws a frame from the world's render hook: it prepares the offscreen target, works out camera
 * and light into a FrameView, runs the passes in slot order and copies the result to the window.
 * The passes share one RenderContext, which is made before them and outlives them. ReadFrame reads
 * the same offscreen target, so it returns the latest finished frame.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/errors.h"
#include "engine/core/transform.h"
#include "engine/debug/debug_draw.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/directional_light.h"
#include "engine/platform/window.h"
#include "engine/render/passes.h"
#include "engine/render/render_context.h"

namespace Engine {

Renderer::Renderer(World& world, Window& window)
    : world_(world), window_(window), context_(std::make_unique<RenderContext>(world)) {
  world_.GetService<DebugDraw>();
  AddPass(kOpaqueSlot, MakeOpaquePass());
  AddPass(kStripSlot, MakeStripPass());
  AddPass(kDecalSlot, MakeDecalPass());
  AddPass(kDebugSlot, MakeDebugPass(*this));
  AddPass(kUiSlot, MakeUiPass(uiDrawCalls_));
  hook_ = world_.AddHook(Stage::Render, [this] { Render(); });
}

Renderer::~Renderer() {
  // The hook captures this renderer, so it goes before anything Render uses.
  world_.RemoveHook(hook_);
  // The passes' GL objects go before the shared ones.
  passes_.clear();
}

void Renderer::AddPass(int slot, std::unique_ptr<RenderPass> pass) {
  // upper_bound finds the first entry with a greater slot, so equal slots keep the order they were
  // added in: with 100, 200, 300 present, another 200 goes in just before 300.
  const auto at =
      std::upper_bound(passes_.begin(), passes_.end(), slot, [](int s, const auto& entry) { return s < entry.first; });
  passes_.emplace(at, slot, std::move(pass));
}

void Renderer::SetDebugOverlay(bool on) {
  debugOverlay_ = on;
  world_.GetService<DebugDraw>().SetGizmosEnabled(on);
}

void Renderer::Render() {
  RenderContext& context = *context_;
  const PixelSize size = window_.DrawableSize();
  // Leaves the target and the frame count alone, so ReadFrame still gives the previous frame, and
  // the aspect ratio below never divides by zero.
  if (size.width <= 0 || size.height <= 0) return;  // minimised
  context.target.Resize(size.width, size.height);
  context.DropGone();

  glBindFramebuffer(GL_FRAMEBUFFER, context.target.scene);
  glViewport(0, 0, size.width, size.height);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  // glClear obeys the depth mask, so writing must be on before the depth buffer is cleared.
  glDepthMask(GL_TRUE);

  const Camera* camera = context.lists.cameras.First();
  // Written as the negation of a valid view, so a NaN in a field, which fails every comparison, is
  // rejected too.
  if (camera && !(camera->fieldOfView > 0 && camera->fieldOfView < 180 && camera->nearClipPlane > 0 &&
                  camera->farClipPlane > camera->nearClipPlane)) {
    context.Report(*camera,
                   AuthoringError("the fields 'fieldOfView' (0 to 180), 'nearClipPlane' (above 0) and "
                                  "'farClipPlane' (beyond the near plane) do not make a view; nothing is drawn "
                                  "through it"));
    // From here on the frame is handled as one without a camera: black background, and only passes
    // from kUiSlot up.
    camera = nullptr;
  }
  const Color background = camera ? camera->backgroundColor : Color::Black();
  glClearColor(background.r, background.g, background.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!camera && !warnedNoCamera_) {
    warnedNoCamera_ = true;
    Log::Warning("Renderer: no live Camera in the loaded scenes; the frame is left black under the UI");
  }

  FrameView frame{.size = size};
  if (camera) {
    const Transform& eye = camera->GetTransform();
    // The view matrix is the inverse of the camera's placement. Scale is fixed at one so that a
    // scaled camera object does not stretch the picture.
    const glm::mat4 view = glm::inverse(Placement(eye.GetPosition(), eye.GetRotation(), Vector3::One()));
    const float aspect = static_cast<float>(size.width) / static_cast<float>(size.height);
    // Left-handed, looking along +z, with clip depth from -1 to 1. The decal shader rebuilds
    // points from depth with that same range, so the two must change together.
    const glm::mat4 projection =
        glm::perspectiveLH_NO(glm::radians(camera->fieldOfView), aspect, camera->nearClipPlane, camera->farClipPlane);
    frame.camera = camera;
    frame.viewProjection = projection * view;
    frame.eye = eye.GetPosition();
    // Defaults for a world without a live light; the ambient colour comes from a
    // default-constructed DirectionalLight.
    frame.lightDirection = Quaternion::Euler(50, -30, 0) * Vector3::Forward();
    frame.lightColor = Color::White();
    frame.ambientColor = DirectionalLight().ambientColor;
    if (const DirectionalLight* light = context.lists.lights.First()) {
      frame.lightDirection = light->GetTransform().Forward();
      frame.lightColor = light->color * light->intensity;
      frame.ambientColor = light->ambientColor;
    }
    // The lit shader takes a plain dot product with this direction, so its length would otherwise
    // scale the brightness.
    frame.lightDirection = frame.lightDirection.Normalized();
  }
  // Without a camera, slots 100 to 400 are skipped and 500 upwards still run.
  for (auto& [slot, pass] : passes_)
    if (camera || slot >= kUiSlot) pass->Draw(context, frame);
  glBindVertexArray(0);

  glBindFramebuffer(GL_READ_FRAMEBUFFER, context.target.scene);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Source and destination are the same size, so pixels are copied one to one; depth stays behind.
  glBlitFramebuffer(0, 0, size.width, size.height, 0, 0, size.width, size.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  ++frames_;
}

FrameImage Renderer::ReadFrame() const {
  const Gl::FrameTarget& target = context_->target;
  FrameImage image;
  if (frames_ == 0 || !target.scene) return image;
  image.width = target.width;
  image.height = target.height;
  // The cast comes first so that the product is computed in size_t rather than int.
  std::vector<uint8_t> rows(static_cast<size_t>(image.width) * image.height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target.scene);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL counts rows from the bottom; images from the top.
  image.rgba.resize(rows.size());
  const size_t stride = static_cast<size_t>(image.width) * 4;
  // In an image of height 3, row 0 is copied from GL row 2, row 1 from row 1 and row 2 from row 0.
  for (int y = 0; y < image.height; ++y)
    std::copy_n(&rows[(image.height - 1 - y) * stride], stride, &image.rgba[y * stride]);
  // The target's alpha is what blending left there, not part of the picture: the screen shows the
  // frame opaque, and so does every image of it.
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

}  // namespace Engine
