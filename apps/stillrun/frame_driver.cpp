/*
 * Runs the frame loop: each pass checks the bounds, asks beforeStep, steps the world and then asks
 * afterStep. Since the bounds come first, a limit of 0 frames steps nothing and calls no hook.
 */
#include "apps/stillrun/frame_driver.h"

#include <chrono>
#include <cstdio>

#include "engine/core/world.h"

long DriveFrames(Engine::World& world, const FrameDriver& driver) {
  using Clock = std::chrono::steady_clock;
  std::optional<Clock::time_point> last;
  long frame = 0;
  for (;; ++frame) {
    if (driver.frames && frame >= *driver.frames) break;
    // The game time of a fixed clock lands on its bound to within rounding.
    if (driver.seconds && world.Time().time >= *driver.seconds - 1e-9) break;
    if (driver.beforeStep && !driver.beforeStep(frame)) break;
    double delta = driver.fixedDelta.value_or(kFixedFrameSeconds);
    if (!driver.fixedDelta) {
      const Clock::time_point start = Clock::now();
      // The first real-time frame has no `last` and keeps the default delta set above.
      if (last) delta = std::chrono::duration<double>(start - *last).count();
      last = start;
    }
    world.Step(delta);
    // This frame has been stepped, so it counts: ending after frame 0 returns 1.
    if (driver.afterStep && !driver.afterStep(frame)) return frame + 1;
  }
  return frame;
}

void PrintRunSummary(Engine::World& world, long frames, const std::string& scene) {
  std::printf("stillrun: %ld frames, %.2f s of game time in scene '%s'\n", frames, world.Time().time, scene.c_str());
}
