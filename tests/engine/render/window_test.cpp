// The window's event pump, fed events through SDL's own queue: focus changes are notified once
// each, a quit becomes a close request, and input events reach the input system by the device
// source.

#include "engine/platform/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/device_input_source.h"
#include "engine/input/input_system.h"
#include "tests/support/scene_test_context.h"

namespace Engine::Testing {
namespace {

void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

SDL_Event WindowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(id);
  return e;
}

class WindowTest : public SceneTestContext {};

TEST_F(WindowTest, ThePumpNotifiesFocusChangesReportsQuitAndForwardsInput) {
  auto opened = Window::Open({"window test", 320, 200, false});
  ASSERT_TRUE(opened.has_value()) << opened.error().message;
  Window& window = *opened.value();
  EXPECT_EQ(window.DrawableSize().width, 320);
  EXPECT_EQ(window.DrawableSize().height, 200);

  auto& device = world().GetService<InputSystem>().AddSource(std::make_unique<DeviceInputSource>(320, 200));
  std::vector<bool> focus;
  window.onFocusChanged = [&focus](bool focused) { focus.push_back(focused); };
  window.PumpEvents(&device);  // whatever the display sent on opening
  focus.clear();

  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_p;
  Push(key);
  window.PumpEvents(&device);
  EXPECT_EQ(focus, std::vector<bool>{false}) << "a second loss is no change";
  EXPECT_FALSE(window.HasFocus());
  EXPECT_FALSE(window.IsCloseRequested());
  Step();
  EXPECT_TRUE(world().GetService<InputSystem>().GetKeyDown(Key::P));

  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  window.PumpEvents(&device);
  EXPECT_EQ(focus, (std::vector<bool>{false, true}));
  EXPECT_TRUE(window.IsCloseRequested());
}

TEST_F(WindowTest, FullscreenTogglesAndComesBackToTheWindowedSize) {
  auto opened = Window::Open({"window test", 320, 200, false});
  ASSERT_TRUE(opened.has_value()) << opened.error().message;
  Window& window = *opened.value();
  window.ToggleFullscreen();
  window.PumpEvents(nullptr);
  EXPECT_TRUE(window.IsFullscreen());
  EXPECT_EQ(window.DrawableSize().width, 1280) << "the virtual screen's width";
  window.ToggleFullscreen();
  window.PumpEvents(nullptr);
  EXPECT_FALSE(window.IsFullscreen());
  EXPECT_EQ(window.DrawableSize().width, 320);
}

}  // namespace
}  // namespace Engine::Testing
