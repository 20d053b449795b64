#pragma once
// Image: a sprite, or a plain colour when it has none, drawn over the element's rectangle.
// Simple stretches the sprite (or keeps its aspect inside the rectangle with `preserveAspect`);
// Sliced keeps the sprite's borders at their size and stretches its middle (nine slices);
// Filled shows the part `fillAmount` (0..1) of it: from one edge horizontally or vertically, or
// as a sweep about the centre (Radial360) from `fillOrigin` (bottom, right, top, left), clockwise
// or not. The fill amount is clamped to 0..1 where it is used, also when a clip or a tween writes
// the field directly.

#include <cstdint>

#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace Engine {

class Image : public Graphic {
 public:
  enum class Type { Simple = 0, Sliced = 1, Filled = 2 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };
  /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top,
  /// 3 left.
  using FillOrigin = int;

  Ref<Sprite> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1;
  bool preserveAspect = false;

  /// Stores `amount` clamped to 0..1.
  void SetFillAmount(float amount);
  /// Sizes the element to its sprite's pixels (nothing without a sprite).
  void SetNativeSize();

  const Texture* MainTexture() const override;
  void Populate(UiMesh& mesh, const Rect& rect) override;
  bool ContentChanged() override;

 private:
  void Simple(UiMesh& mesh, const Rect& rect, bool textured) const;
  void Sliced(UiMesh& mesh, const Rect& rect, const Sprite& sprite) const;
  void Filled(UiMesh& mesh, const Rect& rect, bool textured, float amount) const;
  void Radial(UiMesh& mesh, const Rect& rect, bool textured, float amount) const;

  struct Inputs {
    ObjectId sprite;
    uint64_t texture = 0, textureVersion = 0;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;
    bool operator==(const Inputs&) const = default;
  };
  Inputs Current() const;
  Inputs last_;
};

}  // namespace Engine
