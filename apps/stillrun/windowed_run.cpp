#include "apps/stillrun/windowed_run.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "apps/stillrun/frame_driver.h"
#include "engine/core/pause.h"
#include "engine/core/screen.h"
#include "engine/input/device_input_source.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/render/renderer.h"

int RunWindowed(Engine::World& world, Engine::Window& window, const WindowedRunOptions& options,
                const std::string& scene) {
  using Clock = std::chrono::steady_clock;
  // The device reads pointer positions in the window's event coordinates.
  const Engine::PixelSize size = window.Size();
  auto& device = world.GetService<Engine::InputSystem>().AddSource(
      std::make_unique<Engine::DeviceInputSource>(size.width, size.height));
  Engine::Renderer renderer(world, window);
  auto& pause = world.GetService<Engine::PauseState>();
  window.onFocusChanged = [&pause](bool focused) { pause.Set(Engine::PauseReason::Focus, !focused); };
  // Read after the device's events and before any component, so that a pause key of the level
  // data seeing the same press in Update finds the toggle already made rather than undoing it.
  const uint64_t pauseKeys = world.AddHook(Engine::Stage::HostInput, [&pause] {
    if (Engine::Input::GetKeyDown(Engine::Key::P) || Engine::Input::GetKeyDown(Engine::Key::Escape))
      pause.TogglePlayer();
  });

  const auto frameBudget =
      options.fpsCap ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / *options.fpsCap))
                     : Clock::duration::zero();
  Clock::time_point frameStart;
  FrameDriver driver{.frames = options.frames, .seconds = options.seconds};
  driver.beforeStep = [&](long) {
    frameStart = Clock::now();
    window.PumpEvents(&device);
    // The frame lays its UI out for the size it is drawn at; a minimised window keeps the last.
    if (const Engine::PixelSize drawable = window.DrawableSize(); drawable.width > 0 && drawable.height > 0) {
      auto& screen = world.GetService<Engine::Screen>();
      screen.width = drawable.width, screen.height = drawable.height;
    }
    return !window.IsCloseRequested();
  };
  driver.afterStep = [&](long) {
    window.Present();
    using Engine::Key;
    if (Engine::Input::GetKeyDown(Key::F1)) renderer.SetDebugOverlay(!renderer.GetDebugOverlay());
    if (Engine::Input::GetKeyDown(Key::F11)) window.ToggleFullscreen();
    if (options.fpsCap) std::this_thread::sleep_until(frameStart + frameBudget);
    return true;
  };
  const long frames = DriveFrames(world, driver);
  window.onFocusChanged = nullptr;
  world.RemoveHook(pauseKeys);
  PrintRunSummary(world, frames, scene);

  if (options.screenshot.empty()) return 0;
  const Engine::FrameImage image = renderer.ReadFrame();
  if (image.rgba.empty()) {
    std::fprintf(stderr, "stillrun: no frame was rendered, so no screenshot was written to %s\n",
                 options.screenshot.c_str());
    return 2;
  }
  if (auto written = Engine::WritePng(image, options.screenshot); !written) {
    std::fprintf(stderr, "stillrun: the screenshot could not be written: %s\n", written.error().message.c_str());
    return 2;
  }
  return 0;
}
