#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/listeners.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/CommonTools/Timer/Timer.h"

namespace Tarnwick::UI {

/// Writes the time left of `timer` into the label on its entity at every tick, and the timer's
/// whole duration when enabled. An empty `textFormat` writes the seconds as a plain number in the
/// general numeric format with a point (GeneralNumberFormat.h); otherwise it is a duration pattern
/// (DurationFormat.h).
/// A pattern that cannot be written is logged once for the component and the label keeps its text.
class TimerToText : public Engine::Component {
 public:
  Engine::Ref<CommonTools::Timer::Timer> timer;
  std::string textFormat;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnTimerUpdated(float normalizedTime, float timeLeft);
  void Show(float timeLeft);

  Engine::Ref<Engine::Text> textMesh_;
  Engine::ListenerId updated_ = 0;
  std::string text_;
  bool reportedPattern_ = false;
};

}  // namespace Tarnwick::UI
