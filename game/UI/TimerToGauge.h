#pragma once

#include "engine/core/component.h"
#include "engine/core/listeners.h"
#include "engine/core/ref.h"
#include "game/CommonTools/Timer/Timer.h"
#include "game/UI/Gauge.h"
#include "game/UI/TimerFillMode.h"

namespace Tarnwick::UI {

/// Shows the progress of `timer` on the gauge on its entity: growing with the elapsed time (Fill)
/// or shrinking as the time runs out (Unfill). Enabling shows the start, 0 or 1.
class TimerToGauge : public Engine::Component {
 public:
  using FillMode = TimerFillMode;

  Engine::Ref<CommonTools::Timer::Timer> timer;
  FillMode fillMode = FillMode::Fill;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnTimerUpdated(float normalizedTime, float timeLeft);

  Engine::Ref<Gauge> gauge_;
  Engine::ListenerId updated_ = 0;
};

}  // namespace Tarnwick::UI
