/*
 * Computes frame times without summing, and answers clock queries from the current world's
 * TimeState. Most queries read one field; those that depend on the kind of step check
 * inFixedTimeStep on every call.
 */
#include "engine/core/time.h"

#include <string>

#include "engine/base/log.h"
#include "engine/core/world.h"

namespace Engine {

double FrameClock::Advance(double now, double delta) {
  // Both comparisons are exact, so the caller must pass back the very value returned last. Steps
  // of 0.5 from 0 give 0.5, then 0 + 2 x 0.5 = 1; a delta of 0.25 then starts a run at 1 and gives
  // 1.25.
  if (delta != runDelta_ || now != last_) {
    runStart_ = now;
    runDelta_ = delta;
    runFrames_ = 0;
  }
  ++runFrames_;
  last_ = runStart_ + static_cast<double>(runFrames_) * runDelta_;
  return last_;
}

}  // namespace Engine

namespace Engine::Time {
namespace {
TimeState& Now() { return World::Current().Time(); }
}  // namespace

const TimeState& State() { return Now(); }
float DeltaTime() { return Now().inFixedTimeStep ? Now().fixedDeltaTime : Now().deltaTime; }
float UnscaledDeltaTime() { return Now().inFixedTimeStep ? Now().fixedUnscaledDeltaTime : Now().unscaledDeltaTime; }
float SmoothDeltaTime() { return Now().smoothDeltaTime; }
float FixedDeltaTime() { return Now().fixedDeltaTime; }
float FixedUnscaledDeltaTime() { return Now().fixedUnscaledDeltaTime; }
double GetTime() { return Now().inFixedTimeStep ? Now().fixedTime : Now().time; }
double UnscaledTime() { return Now().inFixedTimeStep ? Now().fixedUnscaledTime : Now().unscaledTime; }
double FixedTime() { return Now().fixedTime; }
int FrameCount() { return Now().frameCount; }
float TimeScale() { return Now().timeScale; }

void SetTimeScale(float scale) {
  // Written as a negated test so that NaN, which fails every comparison, is refused too; zero
  // passes.
  if (!(scale >= 0)) {
    Log::Error("The time scale can't be negative (" + std::to_string(scale) + ")");
    return;
  }
  Now().timeScale = scale;
}

void SetFixedDeltaTime(float seconds) {
  // Zero is refused here as well as negatives and NaN.
  if (!(seconds > 0)) {
    Log::Error("The fixed step must be positive (" + std::to_string(seconds) + ")");
    return;
  }
  Now().fixedDeltaTime = seconds;
}

void SetMaximumDeltaTime(float seconds) {
  if (!(seconds > 0)) return Log::Error("The maximum delta time must be positive");
  Now().maximumDeltaTime = seconds;
}

}  // namespace Engine::Time
