#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/entity.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/CommonTools/Timer/TimeKeyTracker.h"
#include "game/CommonTools/Timer/Timer.h"

namespace Tarnwick::CommonTools::Timer {

struct TimeKeyPrefabPair {
  static constexpr bool kReflectedRecord = true;
  /// Seconds since the timer's launch.
  float timeKey = 0;
  /// The template entity copied.
  Engine::Ref<Engine::Entity> prefab;
};

/// Copies a pair's template under `container` when `timer` reaches the pair's key, once per launch
/// (TimeKeyTracker says which pair a tick reaches). The copy keeps the template's local placement
/// under the container. A pair without a template is an error when it is reached, and its key
/// counts as fired.
class TimerBasedSpawner : public Engine::Component {
 public:
  Engine::Ref<Timer> timer;
  std::vector<TimeKeyPrefabPair> timeKeyPrefabPairs;
  Engine::Ref<Engine::Transform> container;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnTimerUpdated(float elapsed);

  TimeKeyTracker tracker_;
};

}  // namespace Tarnwick::CommonTools::Timer
