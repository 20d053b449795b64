#pragma once
// UiSystem: the world's live canvases, in drawing order, and the pass that refreshes them once a
// frame in Stage::UiLayout: after LateUpdate and the camera rig (which places the cameras that
// camera-space canvases follow), before the UI events are cast against the result and the
// renderer draws it. It runs on the world's thread, in headless runs too.

#include <vector>

#include "engine/core/world.h"

namespace Engine {

class Canvas;

class UiSystem : public WorldService {
 public:
  explicit UiSystem(World& world);
  ~UiSystem() override;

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
