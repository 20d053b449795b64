#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/gradient.h"
#include "engine/math/rect.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"

namespace Tarnwick::UI {

/// How a gauge's fill graphic shows progress (level data stores the int).
enum class GaugeType : int32_t { Fill = 0, Resize = 1 };
/// The axis along which a Resize gauge grows.
enum class Dimension : int32_t { Width = 0, Height = 1 };

/// Shows a progress from 0 (empty) to 1 (full) in up to three ways: by the fill amount or the
/// length of a graphic inside its parent (the container), by a colour from a gradient, and by a
/// sprite chosen in steps. A Resize gauge's full length is the container's, as it was when the
/// gauge initialised.
class Gauge : public Engine::Component {
 public:
  bool updateFill = true;
  /// When empty, the image on the gauge's own entity, taken at initialisation.
  Engine::Ref<Engine::Image> graphicToFillUpdate;
  GaugeType type = GaugeType::Fill;
  Dimension dimension = Dimension::Width;
  bool updateColor = false;
  Engine::Ref<Engine::Image> graphicToColorUpdate;
  Engine::Gradient gaugeColor;
  bool updateSprite = false;
  Engine::Ref<Engine::Image> graphicToSpriteUpdate;
  /// The steps, from empty to full.
  std::vector<Engine::Ref<Engine::Sprite>> sprites;

  /// Shows `progress` (expected 0..1). A length is clamped to the container; a sprite index
  /// outside `sprites` (a negative or non-finite progress, or one past full) keeps the sprite and
  /// logs an error, after the fill and the colour were applied.
  void OnProgress(float progress);
  /// Shows currentValue / maxValue, divided as floats.
  void OnProgress(int currentValue, int maxValue);
  /// The last progress shown; 0 after initialisation.
  float FillAmount() const { return fillAmount_; }

  /// Initialises, unless an OnProgress came first.
  void Awake() override;
  /// Shows the progress again when the full length changed.
  void Update() override;

 private:
  void Initialize();
  void ComputeMaxSize();
  void ShowSprite(float progress);

  float fillAmount_ = 0;
  bool initialized_ = false;
  /// Set when initialisation found its graphic and container: without them the gauge shows nothing.
  bool ready_ = false;
  Engine::Ref<Engine::RectTransform> rectTransform_;
  Engine::Ref<Engine::RectTransform> gaugeContainer_;
  Engine::Rect gaugeContainerRect_;
  float maxSize_ = 0;
};

}  // namespace Tarnwick::UI
