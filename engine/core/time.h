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
