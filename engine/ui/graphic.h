#pragma once
// Graphic: a UI element that draws (an image, a text label). It builds its mesh in its own space
// for its rectangle (Populate); its canvas places that mesh in canvas space, tints it with `color`
// and the alpha of the canvas groups above it, and joins it into the canvas's batches. The mesh is
// rebuilt only when the rectangle's size or the graphic's own fields change (ContentChanged), and
// placed again only when the element moved or its tint changed, so a still screen costs a
// comparison per element and a frame.
//
// One graphic an entity; the entity needs a RectTransform.

#include <cstdint>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/ui/ui_behaviour.h"
#include "engine/ui/ui_mesh.h"

namespace Engine {

class Canvas;
class RectTransform;
struct Texture;

class Graphic : public UiBehaviour {
 public:
  Color color = Color::White();
  /// Whether the pointer can hit it (the event system casts only against raycast targets).
  bool raycastTarget = true;

  void OnEnable() override;
  void OnDisable() override;

  /// The entity's RectTransform; an authoring error when there is none.
  RectTransform& GetRectTransform() const;
  /// The canvas it is drawn on: the nearest ancestor's (or its own entity's); null outside one.
  Canvas* GetCanvas() const;
  /// Screen pixels per unit of its canvas (1 outside one): what the canvas told it at its last
  /// pass, so that a graphic that rasterises at screen size (a label) asks no lookup each frame.
  float CanvasScale() const;

  /// The sprite texture its Sprite-shaded vertices sample; null when it has none.
  virtual const Texture* MainTexture() const { return nullptr; }
  /// Builds the mesh in the element's own space for `rect`; vertex colours are tints that `color`
  /// multiplies.
  virtual void Populate(UiMesh& mesh, const Rect& rect) = 0;
  /// Whether the fields Populate reads changed since the last call; remembers them. Each type
  /// compares its own (a label its text, font and size; an image its sprite and fill).
  virtual bool ContentChanged() = 0;
  /// Rebuilds the mesh at the next pass, for a change the fields do not show.
  void SetVerticesDirty() { rebuild_ = true; }

  /// The mesh placed in canvas space at the last pass (for tests and the event system).
  const UiMesh& PlacedMesh() const { return placed_; }
  /// Its bounds in canvas space at the last pass.
  const Rect& CanvasBounds() const { return bounds_; }

 protected:
  explicit Graphic(unsigned handledPointerEvents = 0) : UiBehaviour(handledPointerEvents) {}

 private:
  friend class Canvas;
  UiMesh local_;
  UiMesh placed_;
  Rect bounds_;
  uint64_t builtSize_ = ~uint64_t{0};
  Color placedTint_{-1, -1, -1, -1};
  float canvasScale_ = 0;  // 0 until a canvas pass has seen it
  bool rebuild_ = true;
};

/// The largest rectangle of `size`'s aspect centred in `rect` (a picture shown with its aspect
/// kept).
Rect FitAspect(const Rect& rect, Vector2 size);

}  // namespace Engine
