#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/curve.h"
#include "game/UI/Gauge.h"

namespace Tarnwick::UI {

/// Animates the Gauge on its entity towards a value.
class GaugeTween : public Engine::Component {
 public:
  /// Seconds of one tween, on the scaled clock.
  float duration = 1;
  /// Maps normalised time to the fraction of the way covered.
  Engine::AnimationCurve easeCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);

  /// Shows 0 at once.
  void Init();
  /// Tweens from the value last shown to `value`. A tween already running goes on: both then
  /// write the gauge until they end.
  void TweenTo(float value);

  /// Finds the gauge on the same entity.
  void Awake() override;

 private:
  Engine::Ref<Gauge> gauge_;
  float value_ = 0;
};

}  // namespace Tarnwick::UI
