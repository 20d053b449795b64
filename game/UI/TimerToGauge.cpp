/*
 * Follows the timer's Updated event from OnEnable to OnDisable and passes each normalized time
 * through ShownAmount to the gauge. An updated_ of 0 means not listening.
 */
#include "game/UI/TimerToGauge.h"

#include "engine/core/entity.h"
#include "engine/core/reflect.h"

namespace Tarnwick::UI {

void TimerToGauge::Awake() { gauge_ = GetEntity().GetComponent<Gauge>(); }

void TimerToGauge::OnEnable() {
  updated_ =
      timer->Updated.AddListener([this](float normalized, float left) { OnTimerUpdated(normalized, left); }, this);
  // Replaces whatever the gauge showed before, without waiting for the timer's next update.
  OnTimerUpdated(0, 0);
}

void TimerToGauge::OnDisable() {
  if (updated_ == 0) return;
  if (CommonTools::Timer::Timer* followed = timer.Get()) followed->Updated.RemoveListener(updated_);
  updated_ = 0;
}

void TimerToGauge::OnTimerUpdated(float normalizedTime, float) {
  // At 0.25, Fill shows 0.25 and Unfill 0.75.
  gauge_->OnProgress(ShownAmount(fillMode, normalizedTime));
}

}  // namespace Tarnwick::UI

ENGINE_REFLECT(Tarnwick::UI::TimerToGauge, Engine::Component) {
  using Tarnwick::UI::TimerToGauge;
  type.Field("timer", &TimerToGauge::timer);
  type.Field("fillMode", &TimerToGauge::fillMode);
}
