#include "game/UI/TimerToImage.h"

#include "engine/core/entity.h"
#include "engine/core/reflect.h"

namespace Tarnwick::UI {

void TimerToImage::Awake() { image_ = GetEntity().GetComponent<Engine::Image>(); }

void TimerToImage::OnEnable() {
  updated_ =
      timer->Updated.AddListener([this](float normalized, float left) { OnTimerUpdated(normalized, left); }, this);
  OnTimerUpdated(0, 0);
}

void TimerToImage::OnDisable() {
  if (updated_ == 0) return;
  if (CommonTools::Timer::Timer* followed = timer.Get()) followed->Updated.RemoveListener(updated_);
  updated_ = 0;
}

// The image clamps the amount where it draws it; the last tick's overshoot is left to it.
void TimerToImage::OnTimerUpdated(float normalizedTime, float) {
  image_->fillAmount = ShownAmount(fillMode, normalizedTime);
}

}  // namespace Tarnwick::UI

ENGINE_REFLECT(Tarnwick::UI::TimerToImage, Engine::Component) {
  using Tarnwick::UI::TimerToImage;
  type.Field("timer", &TimerToImage::timer);
  type.Field("fillMode", &TimerToImage::fillMode);
}
