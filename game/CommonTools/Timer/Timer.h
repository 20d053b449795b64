#pragma once

#include "engine/core/component.h"
#include "engine/core/inspector_event.h"
#include "game/CommonTools/TimeScale.h"

namespace Tarnwick::CommonTools::Timer {

/// A countdown: counts the seconds of its clock up to `time`, reports every tick through Updated
/// (normalized time, time left; not clamped, so the last tick reports a little past the end) and
/// raises Over when the duration is reached, stopping itself. It does not repeat.
class Timer : public Engine::Component {
 public:
  using TimeScale = CommonTools::TimeScale;

  float time = 5;
  TimeScale timeScale = TimeScale::Scaled;
  /// Starts by itself, `delay` seconds of game time (scaled, whatever the clock) after each
  /// enabling, and always in a later frame than the enabling.
  bool startOnEnabled = false;
  float delay = 0;
  Engine::InspectorEvent<> Launched;
  Engine::InspectorEvent<float, float> Updated;
  Engine::InspectorEvent<> Over;

  /// Runs on from the elapsed time kept (a paused count resumes), then raises Launched.
  void Launch();
  /// Stops counting and keeps the elapsed time.
  void Pause();
  /// Cancels a pending delayed start, stops counting and forgets the elapsed time.
  void Stop();
  /// Forgets the elapsed time; running or not stays as it is.
  void Reset();
  /// Counts again from zero, then raises Launched.
  void Relaunch();

  /// The duration; a change while running counts from the next tick.
  float Time() const { return time; }
  void SetTime(float seconds) { time = seconds; }
  float TimeLeft() const { return time - elapsedTime_; }
  void SetDelay(float seconds) { delay = seconds; }
  bool IsAlive() const { return isAlive_; }
  float ElapsedTime() const { return elapsedTime_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void Tick();
  void CancelDelayedStart();
  Engine::Routine DelayedStart();

  bool isAlive_ = false;
  float elapsedTime_ = 0;
  Engine::RoutineHandle delayedStart_;
};

}  // namespace Tarnwick::CommonTools::Timer
