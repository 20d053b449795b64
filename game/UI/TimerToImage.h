#pragma once

#include "engine/core/component.h"
#include "engine/core/listeners.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "game/CommonTools/Timer/Timer.h"
#include "game/UI/TimerFillMode.h"

namespace Tarnwick::UI {

/// Sets the fill amount of the image on its entity from the progress of `timer`: growing with the
/// elapsed time (Fill) or shrinking as the time runs out (Unfill). Enabling shows the start, 0 or 1.
class TimerToImage : public Engine::Component {
 public:
  using FillMode = TimerFillMode;

  Engine::Ref<CommonTools::Timer::Timer> timer;
  FillMode fillMode = FillMode::Fill;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnTimerUpdated(float normalizedTime, float timeLeft);

  Engine::Ref<Engine::Image> image_;
  Engine::ListenerId updated_ = 0;
};

}  // namespace Tarnwick::UI
