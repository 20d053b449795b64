#pragma once
// Renderer: draws the world into its window once a frame, in the render phase after the camera
// brain and the gizmo pass. Through the first live Camera it draws, in this order: the live
// MeshRenderers and PathStripRenderers of the loaded scenes (lit per face by the first live
// DirectionalLight or the default light), the live DecalProjectors as translucent patches on the
// geometry inside their boxes, and, while the debug overlay is on, DebugDraw's shapes.
//
// Make it after the window and the world, with the window's GL context current, and destroy it
// before either. Frames are drawn offscreen, then copied to the window; the last one can be read
// back until the next is drawn.

#include <cstdint>
#include <memory>

#include "engine/render/image.h"

namespace Engine {

class World;
class Window;

class Renderer {
 public:
  /// After CameraBrain (-200) and DebugDraw's gizmo pass (-100).
  static constexpr int kRenderPriority = 0;

  Renderer(World& world, Window& window);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Whether gizmos are recorded and debug shapes drawn; off at first.
  void SetDebugOverlay(bool on);
  bool GetDebugOverlay() const { return debugOverlay_; }

  /// The last frame drawn (empty before the first one).
  Image ReadFrame() const;
  /// Frames drawn so far.
  long FramesRendered() const { return frames_; }

 private:
  struct Gpu;
  void Render();

  World& world_;
  Window& window_;
  uint64_t hook_ = 0;
  bool debugOverlay_ = false;
  long frames_ = 0;
  std::unique_ptr<Gpu> gpu_;
};

}  // namespace Engine
