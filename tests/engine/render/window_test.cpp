// The window's event pump, fed events through SDL's own queue: focus changes are notified once
// each, a quit becomes a close request, and input events reach the input system by the device
// source.

#include "engine/platform/window.h"

#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/input/device_input_source.h"
#include "engine/input/input_system.h"
#include "tests/support/scene_test_context.h"
#include "tests/support/scoped_environment.h"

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

// The start-up benchmark's signal: one byte at the black frame the window opens with, one at the
// first frame the program presents, and then the descriptor is closed.
TEST_F(WindowTest, TheFirstTwoPresentsAreSignalledOnTheNamedDescriptor) {
  int pipe[2];
  ASSERT_EQ(pipe2(pipe, O_NONBLOCK), 0);
  const auto available = [&pipe] {
    std::string bytes(8, '\0');
    const ssize_t count = read(pipe[0], bytes.data(), bytes.size());
    return count < 0 ? std::string("(none yet)") : bytes.substr(0, static_cast<size_t>(count));
  };
  {
    ScopedEnvironment signal("STILLRUN_FIRST_FRAME_FD", std::to_string(pipe[1]));
    auto opened = Window::Open({"window test", 320, 200, false});
    ASSERT_TRUE(opened.has_value()) << opened.error().message;
    EXPECT_EQ(available(), "f") << "the black frame of the opening";
    EXPECT_NE(fcntl(pipe[1], F_GETFD) & FD_CLOEXEC, 0) << "not passed on to the processes the game starts";
    opened.value()->Present();
    EXPECT_EQ(available(), "f");
    opened.value()->Present();
    EXPECT_EQ(available(), "") << "the window closed the descriptor after the second";
  }
  close(pipe[0]);
}

}  // namespace
}  // namespace Engine::Testing
