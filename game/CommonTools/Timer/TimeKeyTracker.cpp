/*
 * Subscribes a tracker to a timer's launches and ticks, and removes both again.
 */
#include "game/CommonTools/Timer/TimeKeyTracker.h"

#include <utility>

namespace Tarnwick::CommonTools::Timer {

void TimeKeyTracker::Follow(Timer& timer, const Engine::Object& owner, std::function<void(float elapsed)> tick) {
  // Taken once: if the duration later goes from 10 to 20, a normalized time of 0.5 is still passed
  // on as 5 seconds.
  maxTime_ = timer.Time();
  launched_ = timer.Launched.AddListener([this] { previousKey_ = -1; }, &owner);
  updated_ = timer.Updated.AddListener(
      [this, tick = std::move(tick)](float normalizedTime, float) { tick(maxTime_ * normalizedTime); }, &owner);
}

void TimeKeyTracker::Unfollow(Timer* timer) {
  if (timer) {
    timer->Launched.RemoveListener(launched_);
    timer->Updated.RemoveListener(updated_);
  }
  launched_ = updated_ = 0;
}

}  // namespace Tarnwick::CommonTools::Timer
