#pragma once
// A windowed run: each frame pumps the window's events into the input, steps the world by the
// real time elapsed, renders and shows the frame.

#include <optional>
#include <string>

#include "engine/core/world.h"
#include "engine/platform/window.h"

struct WindowedRunOptions {
  std::optional<long> frames;     // stop after this many frames
  std::optional<double> seconds;  // stop after this much game time
  std::optional<int> fpsCap;      // frames per second at most
  std::string screenshot;         // write the last frame here as a PNG when the run ends
};

/// Runs until the window is closed or a bound is reached. Keys: P or Escape pause and resume
/// (time scale 0), F1 toggles the debug overlay, F11 fullscreen; losing the focus pauses until it
/// comes back. Returns the exit status (2 when the screenshot cannot be written).
int RunWindowed(Engine::World& world, Engine::Window& window, const WindowedRunOptions& options,
                const std::string& scene);
