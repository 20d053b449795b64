#pragma once
// RectTransform: the rectangle of a UI element, placed in its parent's rectangle. The anchors are
// fractions of the parent's rectangle (min and max corners; equal anchors pin a point, apart ones
// stretch); `anchoredPosition` moves the pivot from the point the anchors give it, and `sizeDelta`
// is the size beyond the span of the anchors. The element's Transform is kept at its pivot, so
// rotation and scale turn and scale the element about it; moving the Transform itself (a
// follower's SetPosition) moves `anchoredPosition` by as much.
//
// The rectangle is valid whenever it is asked for (`rect()` brings the chain of parents up to
// date), headless too; the UI system also brings every canvas up to date once a frame, after
// LateUpdate. Only what changed is recomputed: the inputs are compared with those of the last
// computation, so fields written directly by clips and tweens are seen as well as setters.

#include <array>
#include <cstdint>

#include "engine/math/rect.h"
#include "engine/math/vector3.h"
#include "engine/ui/ui_behaviour.h"

namespace Engine {

class RectTransform : public UiBehaviour {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  /// The point of the rectangle that the position names and rotation turns about, as fractions
  /// of its size (0.5, 0.5: the centre).
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};

  /// The rectangle in the element's own space: its minimum corner relative to the pivot, and its
  /// size.
  Rect rect();
  /// Sets the size along `axis` to `size` without touching the anchors (sizeDelta takes up the
  /// difference with the anchors' span).
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  /// The corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetWorldCorners();
  /// The parent's RectTransform, or null at the top of a UI tree.
  RectTransform* ParentRect() const;

  /// Brings the rectangle up to date with its inputs and `parentRect` (the parent's rectangle, in
  /// the parent's space); writes the Transform's position where it moved. Returns whether the
  /// rectangle or the position changed. Called by rect() and by the UI system's frame pass.
  bool Refresh(const Rect& parentRect);
  /// The rectangle as the last refresh left it (the frame pass reads parents it refreshed already).
  const Rect& CurrentRect() const { return rect_; }
  /// Counts every change of the rectangle's size, so that what was built for one size (a
  /// graphic's mesh) knows to build again.
  uint64_t SizeVersion() const { return sizeVersion_; }

  /// A canvas drives its root's rectangle and Transform itself (from the screen).
  void SetDrivenByCanvas(bool driven) { drivenByCanvas_ = driven; }
  bool IsDrivenByCanvas() const { return drivenByCanvas_; }
  /// Sets the rectangle of a canvas root (centred on its pivot).
  void SetCanvasRect(Vector2 size);

 private:
  struct Inputs {
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect parent;
  };
  /// Exact, bit for bit: a change too small for the vectors' approximate equality still moves.
  static bool Same(const Inputs& a, const Inputs& b);
  Inputs CurrentInputs(const Rect& parentRect) const;

  Inputs last_{{-1, -1}, {-1, -1}, {-1, -1}, {}, {}, {-1, -1, -1, -1}};  // no real input matches
  Rect rect_;
  Vector2 writtenPosition_;  // the Transform's x and y as last written here
  bool wrotePosition_ = false;
  bool drivenByCanvas_ = false;
  uint64_t sizeVersion_ = 0;
};

}  // namespace Engine
