/*
 * Computes the factor that Canvas::PlaceRoot divides the screen size by, so every fallback here is
 * 1 rather than 0.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflect.h"

namespace Engine {

float CanvasScaler::ScaleFor(float width, float height) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  // Negated as a whole, so that NaN sizes also end here.
  if (!(width > 0 && height > 0 && referenceResolution.x > 0 && referenceResolution.y > 0)) return 1;
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Blending logarithms balances opposite ratios: 1920 x 1080 against 1080 x 1920 gives about 0.83
  // and -0.83, and a match of 0.5 yields a scale of 1.
  const float byWidth = std::log2(width / referenceResolution.x);
  const float byHeight = std::log2(height / referenceResolution.y);
  return std::exp2(byWidth + (byHeight - byWidth) * match);
}

ENGINE_REFLECT(Engine::CanvasScaler, Engine::Component) {
  type.Field("uiScaleMode", &CanvasScaler::uiScaleMode);
  type.Field("scaleFactor", &CanvasScaler::scaleFactor);
  type.Field("referenceResolution", &CanvasScaler::referenceResolution);
  type.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

}  // namespace Engine
