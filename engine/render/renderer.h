#pragma once
// Renderer: draws the world into its window once a frame, in Stage::Render (after the camera rig,
// the UI and the gizmo pass; on the world's thread, whose GL context is current). Through the first live Camera it runs
// its passes in slot order: the live MeshRenderers (opaque), then PathStripRenderers of the loaded scenes (both lit per
// face by the first live DirectionalLight or the default light), the live DecalProjectors as translucent patches on the
// geometry inside their boxes, and, while the debug overlay is on, DebugDraw's shapes. Then, with or without a camera,
// the UI pass draws the UI system's live canvases over all of it; passes added later (overlays) take the slots after
// those. The components it draws are read from the world's draw lists (draw_lists.h), not found by walking the tree.
// Without a camera the frame is cleared to black and only the passes from kUiSlot on run.
//
// Make it after the window and the world, with the window's GL context current, and destroy it
// before either. Frames are drawn offscreen, then copied to the window; the last one can be read
// back until the next is drawn.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/frame_image.h"

namespace Engine {

class RenderPass;
class World;
class Window;
struct RenderContext;

class Renderer {
 public:
  Renderer(World& world, Window& window);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// The slots of the renderer's own passes.
  static constexpr int kOpaqueSlot = 100, kStripSlot = 200, kDecalSlot = 300, kDebugSlot = 400, kUiSlot = 500;
  /// Runs `pass` each frame in the order of `slot`, after the passes already in that slot; below
  /// kUiSlot only through a camera, from it on every frame.
  void AddPass(int slot, std::unique_ptr<RenderPass> pass);

  /// Whether gizmos are recorded and debug shapes drawn; off at first.
  void SetDebugOverlay(bool on);
  bool GetDebugOverlay() const { return debugOverlay_; }

  /// The last frame drawn (empty before the first one).
  FrameImage ReadFrame() const;
  /// Frames drawn so far.
  long FramesRendered() const { return frames_; }
  /// The draw calls the UI pass made in the last frame (one per batch of each canvas drawn).
  int UiDrawCalls() const { return uiDrawCalls_; }

 private:
  void Render();

  World& world_;
  Window& window_;
  uint64_t hook_ = 0;
  bool debugOverlay_ = false;
  long frames_ = 0;
  bool warnedNoCamera_ = false;
  int uiDrawCalls_ = 0;
  std::unique_ptr<RenderContext> context_;
  std::vector<std::pair<int, std::unique_ptr<RenderPass>>> passes_;  // in slot order
};

}  // namespace Engine
