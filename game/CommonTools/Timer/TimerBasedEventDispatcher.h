#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/inspector_event.h"
#include "engine/core/ref.h"
#include "game/CommonTools/Timer/TimeKeyTracker.h"
#include "game/CommonTools/Timer/Timer.h"

namespace Tarnwick::CommonTools::Timer {

struct TimeKeyEventPair {
  static constexpr bool kReflectedRecord = true;
  /// Seconds since the timer's launch.
  float timeKey = 0;
  Engine::InspectorEvent<> event;
};

/// Raises a pair's event when `timer` reaches the pair's key, once per launch (TimeKeyTracker says
/// which pair a tick reaches). The list is kept in its level-data order.
class TimerBasedEventDispatcher : public Engine::Component {
 public:
  Engine::Ref<Timer> timer;
  std::vector<TimeKeyEventPair> timeKeyEventPairs;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnTimerUpdated(float elapsed);

  TimeKeyTracker tracker_;
};

}  // namespace Tarnwick::CommonTools::Timer
