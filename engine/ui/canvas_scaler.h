#pragma once
// CanvasScaler: how big a canvas's units are on the screen. With ScaleWithScreenSize the canvas is
// laid out for `referenceResolution` (a phone held upright, 1080 x 1920, by default) and scaled to
// the screen by its width, its height or a blend of the two: a scale of
// 2^lerp(log2(screen width / reference width), log2(screen height / reference height), match),
// so the same screen reads alike at 720 x 1280, 1280 x 720 and 1920 x 1080. ConstantPixelSize
// uses `scaleFactor` whatever the screen.

#include "engine/core/component.h"
#include "engine/math/vector2.h"

namespace Engine {

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  float scaleFactor = 1;
  Vector2 referenceResolution{1080, 1920};
  /// 0 matches the width, 1 the height, between them a blend.
  float matchWidthOrHeight = 0.5f;

  /// The scale for a screen of `width` x `height` pixels (1 for a degenerate setting or screen).
  float ScaleFor(float width, float height) const;
};

}  // namespace Engine
