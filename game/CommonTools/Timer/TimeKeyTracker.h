#pragma once

#include <functional>
#include <vector>

#include "engine/core/listeners.h"
#include "engine/core/object.h"
#include "game/CommonTools/Timer/Timer.h"

namespace Tarnwick::CommonTools::Timer {

/// The schedule rule that the dispatcher and the spawner share. While following a timer it turns
/// each tick into the elapsed seconds of the duration taken when following began, and picks the
/// last pair in list order whose key has been reached; a pair fires only when that choice moves
/// to another key, and every launch of the timer forgets the key that fired last.
class TimeKeyTracker {
 public:
  /// Subscribes to `timer`'s launches and ticks; `tick(elapsed)` runs at every tick.
  void Follow(Timer& timer, const Engine::Object& owner, std::function<void(float elapsed)> tick);
  /// Removes both subscriptions; a timer already destroyed took them with it.
  void Unfollow(Timer* timer);

  /// The index of the pair that fires at `elapsed`, recording its key, or -1 when none does.
  template <class Pair>
  int Next(const std::vector<Pair>& pairs, float elapsed) {
    int candidate = -1;
    for (int i = 0; i < static_cast<int>(pairs.size()); ++i)
      if (pairs[i].timeKey <= elapsed) candidate = i;
    if (candidate < 0 || pairs[candidate].timeKey == previousKey_) return -1;
    previousKey_ = pairs[candidate].timeKey;
    return candidate;
  }

 private:
  float maxTime_ = 0;
  float previousKey_ = -1;
  Engine::ListenerId launched_ = 0;
  Engine::ListenerId updated_ = 0;
};

}  // namespace Tarnwick::CommonTools::Timer
