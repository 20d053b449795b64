/*
 * Keeps a text label in step with a timer while the component is enabled. Enabling subscribes to
 * the timer's updates and draws the first text itself, so the label is right before any tick
 * arrives; later ticks take the same path through Show. Disabling drops the subscription, whose
 * lambda captures this component.
 */
#include "game/UI/TimerToText.h"

#include <fmt/format.h>

#include <utility>

#include "engine/base/log.h"
#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "game/UI/DurationFormat.h"
#include "game/UI/GeneralNumberFormat.h"

namespace Tarnwick::UI {

void TimerToText::Awake() { textMesh_ = GetEntity().GetComponent<Engine::Text>(); }

void TimerToText::OnEnable() {
  CommonTools::Timer::Timer& followed = *timer;
  updated_ =
      followed.Updated.AddListener([this](float normalized, float left) { OnTimerUpdated(normalized, left); }, this);
  Show(followed.time);
}

void TimerToText::OnDisable() {
  // Zero stands for no subscription, so a second call does nothing.
  if (updated_ == 0) return;
  if (CommonTools::Timer::Timer* followed = timer.Get()) followed->Updated.RemoveListener(updated_);
  updated_ = 0;
}

void TimerToText::OnTimerUpdated(float, float timeLeft) { Show(timeLeft); }

void TimerToText::Show(float timeLeft) {
  if (textFormat.empty()) {
    FormatGeneralNumber(text_, timeLeft, '.');
    textMesh_->SetText(text_);
    return;
  }
  if (const auto error = FormatDuration(text_, timeLeft, textFormat)) {
    // The exchange returns the old flag while setting it, so a bad pattern failing at each tick
    // logs only the first time, even across re-enables.
    if (!std::exchange(reportedPattern_, true))
      Engine::Log::Error(fmt::format("TimerToText on '{}': the field 'textFormat' (\"{}\") cannot write {} s: {} "
                                     "(at character {})",
                                     GetEntity().GetName(), textFormat, timeLeft, error->reason, error->position),
                         GetEntity().GetName());
    return;
  }
  textMesh_->SetText(text_);
}

}  // namespace Tarnwick::UI

ENGINE_REFLECT(Tarnwick::UI::TimerToText, Engine::Component) {
  using Tarnwick::UI::TimerToText;
  type.Field("timer", &TimerToText::timer);
  type.Field("textFormat", &TimerToText::textFormat);
}
