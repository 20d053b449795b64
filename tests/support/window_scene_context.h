#pragma once
// A scene test on the shipped level data in a real window, on the virtual display that
// tests/xvfb-run-test starts: the window at the size the test asks for, the world's screen at that
// size, and the renderer that draws each frame into the window, read back as a picture.

#include <memory>
#include <string>

#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "tests/support/shipped_scenes_context.h"

namespace Engine::Testing {

class WindowSceneContext : public ShippedScenesContext {
 protected:
  /// Opens the window `title` of `width` x `height` pixels and sets the world's screen to it; a
  /// window that cannot open fails the test (call it in ASSERT_NO_FATAL_FAILURE).
  void OpenWindow(const std::string& title, int width, int height);
  /// Runs `frames` frames of 1/60 s, each presented in the window.
  void Present(int frames);
  /// Destroys the renderer, then the window, before the scene goes.
  void CloseWindow() {
    renderer_.reset();
    window_.reset();
  }

  Window& window() { return *window_; }
  Renderer& renderer() { return *renderer_; }

 private:
  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;  // last: it goes before the window it draws into
};

}  // namespace Engine::Testing
