#pragma once
// Sprite: a picture for the UI, as a data asset naming a PNG file under the assets folder, e.g.
// ui/sprites/panel.asset.json:
//   {"type": "Sprite", "fields": {"texture": "ui/sprites/panel.png",
//                                 "border": {"left": 24, "bottom": 24, "right": 24, "top": 24}}}
// The border (in the picture's pixels) marks the edges that a sliced image keeps at their size
// while its middle stretches. The PNG is decoded when the asset loads; a missing or unreadable
// file, or borders wider than the picture, refuse the asset with the field named.

#include <optional>
#include <string>

#include "engine/core/asset.h"
#include "engine/math/vector2.h"
#include "engine/ui/texture.h"

namespace Engine {

struct SpriteBorder {
  static constexpr bool kReflectedRecord = true;
  float left = 0, bottom = 0, right = 0, top = 0;

  bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

class Sprite : public Asset {
 public:
  /// The PNG's path under the assets folder.
  std::string texture;
  SpriteBorder border;

  /// The picture's size in pixels (0 x 0 before it is loaded).
  Vector2 Size() const { return {static_cast<float>(pixels_.width), static_cast<float>(pixels_.height)}; }
  const Texture& GetTexture() const { return pixels_; }
  /// For sprites made at run time (tests, generated pictures).
  void SetTexture(Texture pixels) { pixels_ = std::move(pixels); }

  std::optional<ContentProblem> LoadContent(const AssetFiles& files) override;

 private:
  Texture pixels_;
};

}  // namespace Engine
