#pragma once
// Canvas: the root of a UI tree, drawn over the 3D scene. A screen-space overlay canvas covers the
// screen in screen pixels (its root's Transform sits at the screen's centre, scaled by the
// CanvasScaler's factor, so an element's world position is its pixel position); a camera-space
// canvas stands `planeDistance` in front of `worldCamera`, facing it and sized to fill its view,
// and falls back to the overlay without a camera. Canvases draw in `sortingOrder` (then creation)
// order, so an overlay with a high order (a scene transition) covers everything.
//
// Its entity's RectTransform is the canvas's: the canvas sizes it to the screen divided by the
// scale factor. Once a frame, after LateUpdate (headless too), the UI system refreshes every live
// canvas: the tree below it is flattened when the hierarchy changed, layout controllers and
// rectangles are brought up to date parent first, graphics rebuilt and placed where they changed,
// and, when anything drawn changed, the batches rebuilt: runs of graphics that share a sprite
// texture and a clip rectangle (text and plain colours join any run). A Canvas below another
// starts a canvas of its own.

#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/rect.h"
#include "engine/ui/ui_behaviour.h"
#include "engine/ui/ui_matrix.h"
#include "engine/ui/ui_mesh.h"

namespace Engine {

class Camera;
class CanvasGroup;
class Graphic;
class LayoutController;
class RectMask;
class RectTransform;
struct Texture;

/// One draw call: a run of indices that share a sprite texture and a clip rectangle.
struct UiDrawCommand {
  /// Sampled by the run's Sprite-shaded vertices; null when it has none.
  const Texture* texture = nullptr;
  /// Index into UiDrawData::clips; -1 when the run is not clipped.
  int clip = -1;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

/// What a canvas draws, in canvas space (origin at the screen's centre, canvas units).
struct UiDrawData {
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<UiDrawCommand> commands;
  /// Clip rectangles in canvas space.
  std::vector<Rect> clips;
  /// Changes whenever the batches are rebuilt, so that an upload is made only then.
  uint64_t version = 0;
};

/// An element of a canvas as the frame pass saw it, parents before children, in drawing order.
struct UiNode {
  RectTransform* rect = nullptr;
  /// Its live graphic, if any.
  Graphic* graphic = nullptr;
  CanvasGroup* group = nullptr;
  RectMask* mask = nullptr;
  uint32_t firstController = 0, controllerCount = 0;
  int parent = -1;
  /// From the element's space to the canvas's.
  UiMatrix toCanvas;
  /// The combined canvas-group values at the element.
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  /// Index into the draw data's clips; -1 when nothing clips it.
  int clip = -1;

  // The Transform's local values as last seen, to tell when it moved.
  Vector3 localPosition;
  Quaternion localRotation;
  Vector3 localScale;
  uint64_t sizeSeen = ~uint64_t{0};  // the root's size version, for the root's own graphic
  bool moved = true;
};

class Canvas : public UiBehaviour {
 public:
  enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  /// The camera a camera-space canvas stands in front of.
  Ref<Camera> worldCamera;
  float planeDistance = 100;
  int sortingOrder = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Screen pixels per canvas unit.
  float ScaleFactor() const { return scaleFactor_; }
  /// The size of the canvas's rectangle, in canvas units.
  Vector2 Size() const { return size_; }
  /// A point of the screen (pixels from the bottom-left) in canvas space.
  Vector2 ScreenToCanvas(Vector2 pixel) const;
  /// Whether it is drawn through its camera (camera space with a live camera).
  Camera* CameraInUse() const;

  /// The frame pass (see above); the UI system calls it once a frame.
  void Refresh();
  /// Sizes and places the root from the screen (and the camera).
  void PlaceRoot();

  const std::vector<UiNode>& Nodes() const { return nodes_; }
  const UiDrawData& DrawData() const { return draw_; }
  /// The batches rebuilt so far (for tests and benchmarks: a still canvas rebuilds none).
  uint64_t Rebuilds() const { return draw_.version; }

 private:
  void Flatten();
  void Collect(RectTransform& rect, int parent);
  void Rebatch();
  static bool Place(Graphic& graphic, const UiNode& node);

  std::vector<UiNode> nodes_;
  std::vector<LayoutController*> controllers_;
  std::vector<Rect> clips_;
  UiDrawData draw_;
  uint64_t flattenedAt_ = ~uint64_t{0};
  float scaleFactor_ = 1;
  Vector2 size_;
  bool reportedMissingRect_ = false;
};

}  // namespace Engine
