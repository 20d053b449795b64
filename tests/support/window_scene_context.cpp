/*
 * Opens a window, gives the world's screen the same size and steps the world with a present after
 * each frame.
 */
#include "tests/support/window_scene_context.h"

#include <gtest/gtest.h>

#include "engine/core/screen.h"

namespace Engine::Testing {

void WindowSceneContext::OpenWindow(const std::string& title, int width, int height) {
  Expected<std::unique_ptr<Window>> opened = Window::Open({title, width, height, false});
  // A failed ASSERT returns from this function only, leaving `window_` and `renderer_` as they
  // were.
  ASSERT_TRUE(opened.has_value()) << opened.error().message;
  window_ = std::move(opened).value();
  world().GetService<Screen>().width = width;
  world().GetService<Screen>().height = height;
  renderer_ = std::make_unique<Renderer>(world(), *window_);
}

void WindowSceneContext::Present(int frames) {
  for (int i = 0; i < frames; ++i) {
    Step();
    window_->Present();
  }
}

}  // namespace Engine::Testing
