#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/inspector_event.h"
#include "game/SharedData/References/FloatReference.h"

/// A callback raised when the watched value rises to or past `threshold`.
struct ProgressionEvent {
  static constexpr bool kReflectedRecord = true;
  float threshold = 0;
  Engine::InspectorEvent<> callback;
};

/// When a ProgressionDisplay tests its thresholds (level data stores the int).
enum class LifecycleEvent : int32_t {
  WhenEnabled = 0,  // each time the component is enabled
  EveryFrame = 1,   // every frame
  Script = 2,       // only when CheckProgression is called
};

/// Raises the callbacks whose thresholds a progress value crossed upwards since the last check:
/// several crossed in one step fire in list order, and one fires again after the value fell
/// below it and rose past it once more.
class ProgressionDisplay : public Engine::Component {
 public:
  LifecycleEvent progressionCheckingMode = LifecycleEvent::WhenEnabled;
  Tarnwick::SharedData::References::FloatReference progressionValue;
  std::vector<ProgressionEvent> callbacks;

  /// Checks the thresholds now, whatever the mode.
  void CheckProgression();

  void OnEnable() override;
  void Update() override;

 private:
  /// 0, and the test is strict on this side, so a threshold of 0 waits for the value to rise.
  float previousCompletion_ = 0;
};
