#pragma once
// The one loop of every run, windowed or headless: it steps the world frame by frame on a fixed
// or a real-time clock until a bound is reached or the run's own hooks end it.

#include <functional>
#include <optional>
#include <string>

namespace Engine {
class World;
}

/// The frame delta of headless runs, and of a real-time run's first frame, which has no previous
/// frame to measure.
constexpr double kFixedFrameSeconds = 1.0 / 60.0;

struct FrameDriver {
  /// Seconds per frame; empty for real time, each frame stepping by the real time since the
  /// previous one began.
  std::optional<double> fixedDelta;
  std::optional<long> frames;     // stop after this many frames
  std::optional<double> seconds;  // stop after this much game time
  /// Called before each frame's step, once the bounds allow it; false ends the run there.
  std::function<bool(long frame)> beforeStep;
  /// Called after each frame's step; false ends the run there, that frame counted.
  std::function<bool(long frame)> afterStep;
};

/// Steps `world` until a bound of `driver` is reached or one of its hooks ends the run. Returns
/// the number of frames stepped.
long DriveFrames(Engine::World& world, const FrameDriver& driver);

/// The line that closes a run of a scene: "stillrun: N frames, S s of game time in scene 'X'".
void PrintRunSummary(Engine::World& world, long frames, const std::string& scene);
