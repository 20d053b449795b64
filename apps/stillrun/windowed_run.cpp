#include "apps/stillrun/windowed_run.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "apps/stillrun/frame_driver.h"
#include "engine/core/screen.h"
#include "engine/input/device_input_source.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/render/renderer.h"

namespace {

/// Pausing by the player and by a lost focus are separate reasons: the game resumes when neither
/// holds, at the time scale it had before.
class Pause {
 public:
  explicit Pause(Engine::World& world) : world_(world) {}
  void SetByPlayer(bool paused) { byPlayer_ = paused, Apply(); }
  void SetByFocus(bool paused) { byFocus_ = paused, Apply(); }
  bool ByPlayer() const { return byPlayer_; }

 private:
  void Apply() {
    const bool paused = byPlayer_ || byFocus_;
    if (paused == applied_) return;
    applied_ = paused;
    float& scale = world_.Time().timeScale;
    if (paused) {
      resumeScale_ = scale;
      scale = 0;
    } else {
      scale = resumeScale_;
    }
  }

  Engine::World& world_;
  bool byPlayer_ = false, byFocus_ = false, applied_ = false;
  float resumeScale_ = 1;
};

}  // namespace

int RunWindowed(Engine::World& world, Engine::Window& window, const WindowedRunOptions& options,
                const std::string& scene) {
  using Clock = std::chrono::steady_clock;
  // The device reads pointer positions in the window's event coordinates.
  const Engine::PixelSize size = window.Size();
  auto& device = world.GetService<Engine::InputSystem>().AddSource(
      std::make_unique<Engine::DeviceInputSource>(size.width, size.height));
  Engine::Renderer renderer(world, window);
  Pause pause(world);
  window.onFocusChanged = [&pause](bool focused) { pause.SetByFocus(!focused); };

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
    if (Engine::Input::GetKeyDown(Key::P) || Engine::Input::GetKeyDown(Key::Escape))
      pause.SetByPlayer(!pause.ByPlayer());
    if (Engine::Input::GetKeyDown(Key::F1)) renderer.SetDebugOverlay(!renderer.GetDebugOverlay());
    if (Engine::Input::GetKeyDown(Key::F11)) window.ToggleFullscreen();
    if (options.fpsCap) std::this_thread::sleep_until(frameStart + frameBudget);
    return true;
  };
  const long frames = DriveFrames(world, driver);
  window.onFocusChanged = nullptr;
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
