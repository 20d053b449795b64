#pragma once
// A scene test in a real window, on the virtual display that tests/xvfb-run-test starts: the window
// at the size the test asks for, the world's screen at that size, and the renderer that draws each
// frame into the window, read back as a picture. `InWindow<SceneTestContext>` is for scenes a test
// writes itself; `WindowSceneContext` for the shipped level data.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/screen.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "tests/support/shipped_scenes_context.h"

namespace Engine::Testing {

template <class SceneContext>
class InWindow : public SceneContext {
 protected:
  void TearDown() override { CloseWindow(); }

  /// Opens the window `title` of `width` x `height` pixels (closing one open before) and sets the
  /// world's screen to it; a window that cannot open, or opens at another size, fails the test
  /// (call it in ASSERT_NO_FATAL_FAILURE).
  void OpenWindow(const std::string& title, int width, int height) {
    CloseWindow();
    Expected<std::unique_ptr<Window>> opened = Window::Open({title, width, height, false});
    ASSERT_TRUE(opened.has_value()) << opened.error().message;
    window_ = std::move(opened).value();
    const PixelSize size = window_->DrawableSize();
    ASSERT_EQ(size.width, width);
    ASSERT_EQ(size.height, height);
    this->world().template GetService<Screen>().width = width;
    this->world().template GetService<Screen>().height = height;
    renderer_ = std::make_unique<Renderer>(this->world(), *window_);
  }
  /// Runs `frames` frames of 1/60 s, each presented in the window.
  void Present(int frames) {
    for (int i = 0; i < frames; ++i) {
      this->Step();
      window_->Present();
    }
  }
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

using WindowSceneContext = InWindow<ShippedScenesContext>;

}  // namespace Engine::Testing
