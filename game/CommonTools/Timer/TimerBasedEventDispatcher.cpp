/*
 * Connects a timer's ticks to a list of timed events. Enabling subscribes through the tracker and
 * disabling unsubscribes; in between, each tick asks the tracker for a pair and raises its event.
 */
#include "game/CommonTools/Timer/TimerBasedEventDispatcher.h"

#include "engine/core/reflect.h"

namespace Tarnwick::CommonTools::Timer {

void TimerBasedEventDispatcher::OnEnable() {
  tracker_.Follow(*timer, *this, [this](float elapsed) { OnTimerUpdated(elapsed); });
}

void TimerBasedEventDispatcher::OnDisable() { tracker_.Unfollow(timer.Get()); }

void TimerBasedEventDispatcher::OnTimerUpdated(float elapsed) {
  // One tick fires one pair at most: with keys 1 and 2 in that order, a step from 0.9 to 2.1
  // seconds raises only the second.
  if (const int fired = tracker_.Next(timeKeyEventPairs, elapsed); fired >= 0) timeKeyEventPairs[fired].event.Raise();
}

}  // namespace Tarnwick::CommonTools::Timer

ENGINE_REFLECT_RECORD(Tarnwick::CommonTools::Timer::TimeKeyEventPair) {
  using Tarnwick::CommonTools::Timer::TimeKeyEventPair;
  type.Field("timeKey", &TimeKeyEventPair::timeKey);
  type.Field("event", &TimeKeyEventPair::event);
}

ENGINE_REFLECT(Tarnwick::CommonTools::Timer::TimerBasedEventDispatcher, Engine::Component) {
  using Tarnwick::CommonTools::Timer::TimerBasedEventDispatcher;
  type.Field("timer", &TimerBasedEventDispatcher::timer);
  type.Field("timeKeyEventPairs", &TimerBasedEventDispatcher::timeKeyEventPairs);
}
