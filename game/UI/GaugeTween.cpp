/*
 * Keeps the shown value in value_ and has an engine tween move it, passing each step on to the
 * gauge. Awake must come before Init and before the tween's first step, as both write through
 * gauge_.
 */
#include "game/UI/GaugeTween.h"

#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/tween/tween_manager.h"

namespace Tarnwick::UI {

void GaugeTween::Awake() { gauge_ = GetEntity().GetComponent<Gauge>(); }

void GaugeTween::Init() {
  value_ = 0;
  gauge_->OnProgress(value_);
}

void GaugeTween::TweenTo(float value) {
  // Each step is stored before it is shown, so a later call starts there.
  Engine::TweenFloat([this] { return value_; },
                     [this](float v) {
                       value_ = v;
                       gauge_->OnProgress(v);
                     },
                     value, duration, this)
      .SetEase(easeCurve);
}

ENGINE_REFLECT(Tarnwick::UI::GaugeTween, Engine::Component) {
  type.Field("duration", &GaugeTween::duration);
  type.Field("easeCurve", &GaugeTween::easeCurve);
  type.Method("Init", &GaugeTween::Init);
  type.Method("TweenTo", &GaugeTween::TweenTo);
}

}  // namespace Tarnwick::UI
