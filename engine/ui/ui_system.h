#pragma once
// UiSystem: the world's live canvases, in drawing order, and the pass that refreshes them once a
// frame, after LateUpdate and the camera brain, before the renderer draws (headless runs too).

#include <vector>

#include "engine/core/world.h"

namespace Engine {

class Canvas;

class UiSystem : public WorldService {
 public:
  /// After CameraBrain (-200), which places the cameras that camera-space canvases follow, and
  /// before the gizmo pass (-100) and the renderer (0).
  static constexpr int kLayoutPriority = -150;

  explicit UiSystem(World& world);
  ~UiSystem() override;

  static UiSystem& Current() { return World::Current().GetService<UiSystem>(); }

  void Add(Canvas& canvas);
  void Remove(Canvas& canvas);
  /// The live canvases by sorting order, then creation order: the order they are drawn in.
  const std::vector<Canvas*>& Canvases();

  /// Refreshes every live canvas now (the frame pass; tests call it between frames).
  void Refresh();

 private:
  World& world_;
  uint64_t hook_ = 0;
  std::vector<Canvas*> canvases_;
  bool sorted_ = true;
};

}  // namespace Engine
