#pragma once
// The engine's clocks. Frame values are set at the start of each frame; while fixed steps run,
// DeltaTime() and GetTime() answer the fixed step's values, as game code expects in FixedUpdate.

namespace Engine {

struct TimeState {
  double time = 0;          // scaled seconds since start (frame clock)
  double unscaledTime = 0;  // real seconds since start, ignoring the time scale
  double fixedTime = 0;     // scaled seconds of fixed steps taken
  double fixedUnscaledTime = 0;
  float deltaTime = 0;          // min(real elapsed, maximumDeltaTime) x timeScale
  float unscaledDeltaTime = 0;  // real elapsed
  float smoothDeltaTime = 0;    // deltaTime averaged over recent frames
  float fixedDeltaTime = 0.02f;
  float fixedUnscaledDeltaTime = 0.02f;
  float timeScale = 1;
  float maximumDeltaTime = 1.0f / 3.0f;
  int frameCount = 0;
  bool inFixedTimeStep = false;
};

/// Advances the frame clock. Equal deltas in a row are counted rather than summed: the time is
/// the start of the run of equal deltas plus their count times the delta, so a fixed-delta run keeps
/// exact time however long it lasts (summing 1/60 s frames drifts by milliseconds in hours).
class FrameClock {
 public:
  /// The time `delta` seconds after `now`. A delta other than the last one, or a `now` other than
  /// the time this clock last gave (a clock set from outside), starts a new run at `now`.
  double Advance(double now, double delta);

 private:
  double runStart_ = 0, runDelta_ = 0, last_ = 0;
  long runFrames_ = 0;
};

namespace Time {
/// The clocks of the current world.
const TimeState& State();
float DeltaTime();
float UnscaledDeltaTime();
float SmoothDeltaTime();
float FixedDeltaTime();
float FixedUnscaledDeltaTime();
double GetTime();
double UnscaledTime();
double FixedTime();
int FrameCount();
float TimeScale();
/// Negative scales are refused (logged) and the scale is kept.
void SetTimeScale(float scale);
void SetFixedDeltaTime(float seconds);
void SetMaximumDeltaTime(float seconds);
}  // namespace Time

}  // namespace Engine
