/*
 * Adds up a clock's seconds while running and raises events at launch, at each tick and at the
 * end. Update and FixedUpdate both lead to Tick, and the clock decides which of them counts.
 * Enabling may start a routine that relaunches the timer later; disabling goes through Stop, which
 * cancels that routine and clears the count.
 */
#include "game/CommonTools/Timer/Timer.h"

#include "engine/core/reflect.h"
#include "engine/core/time.h"

namespace Tarnwick::CommonTools::Timer {

void Timer::Launch() {
  isAlive_ = true;
  Launched.Raise();
}

void Timer::Pause() { isAlive_ = false; }

void Timer::Stop() {
  CancelDelayedStart();
  isAlive_ = false;
  elapsedTime_ = 0;
}

void Timer::Reset() { elapsedTime_ = 0; }

void Timer::Relaunch() {
  elapsedTime_ = 0;
  Launch();
}

void Timer::OnEnable() {
  if (startOnEnabled) delayedStart_ = StartRoutine(DelayedStart());
}

void Timer::OnDisable() { Stop(); }

void Timer::Update() {
  if (!TicksInFixedSteps(timeScale)) Tick();
}

void Timer::FixedUpdate() {
  if (TicksInFixedSteps(timeScale)) Tick();
}

void Timer::Tick() {
  if (!isAlive_) return;
  elapsedTime_ += TickSeconds(timeScale);
  // With a time of 5 and 5.1 seconds elapsed, listeners receive 1.02 and -0.1.
  Updated.Raise(elapsedTime_ / time, time - elapsedTime_);
  // Read again: a response to Updated may have changed the duration or the count.
  if (elapsedTime_ >= time) {
    // Stopping comes first so that an Over listener can relaunch the timer; in the other order
    // Stop would undo that launch.
    Stop();
    Over.Raise();
  }
}

void Timer::CancelDelayedStart() {
  if (delayedStart_.id == 0) return;
  StopRoutine(delayedStart_);
  delayedStart_ = {};
}

Engine::Routine Timer::DelayedStart() {
  const double until = Engine::Time::GetTime() + delay;
  co_await Engine::WaitForNextFrame();
  if (Engine::Time::GetTime() < until) co_await Engine::WaitForSeconds(until - Engine::Time::GetTime());
  // Cleared before relaunching, so that a Launched listener calling Stop does not try to stop the
  // very routine that is running it.
  delayedStart_ = {};
  Relaunch();
}

}  // namespace Tarnwick::CommonTools::Timer

ENGINE_REFLECT(Tarnwick::CommonTools::Timer::Timer, Engine::Component) {
  using Tarnwick::CommonTools::Timer::Timer;
  type.Field("time", &Timer::time);
  type.Field("timeScale", &Timer::timeScale);
  type.Field("startOnEnabled", &Timer::startOnEnabled);
  type.Field("delay", &Timer::delay);
  type.Field("Launched", &Timer::Launched);
  type.Field("Updated", &Timer::Updated);
  type.Field("Over", &Timer::Over);
  type.Method("Launch", &Timer::Launch);
  type.Method("Pause", &Timer::Pause);
  type.Method("Stop", &Timer::Stop);
  type.Method("Reset", &Timer::Reset);
  type.Method("Relaunch", &Timer::Relaunch);
  type.Method("SetTime", &Timer::SetTime);
  type.Method("SetDelay", &Timer::SetDelay);
}
