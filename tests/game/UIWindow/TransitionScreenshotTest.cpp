// The game from its boot scene in a real window, on fixed frames, caught halfway through the
// transition from the studio's logo to the game: the square overlay covers the bottom of the
// screen, growing line by line from there, while the top still shows the logo scene's white.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/render/frame_image.h"
#include "engine/render/renderer.h"

namespace {

TEST(TransitionScreenshot, HalfwayFromTheLogoToTheGameTheSquaresCoverTheBottomOfTheScreen) {
  Engine::World world{{.assetsRoot = std::filesystem::path(STILLRUN_SOURCE_DIR) / "assets"}};
  auto window = Engine::Window::Open({"transition", 270, 480, false});
  ASSERT_TRUE(window.ok()) << window.error().message;
  world.GetService<Engine::Screen>().width = 270;
  world.GetService<Engine::Screen>().height = 480;
  Engine::Renderer renderer(world, *window.value());
  ASSERT_TRUE(world.Scenes().LoadScene("boot").ok());
  // The logo video lasts 2 s; the overlay then covers the screen in 0.5 s.
  while (world.Time().time < 2.35) world.Step(1.0 / 60);
  const Engine::FrameImage frame = renderer.ReadFrame();
  ASSERT_EQ(frame.width, 270);

  // The share of a band of rows that is neither white nor nearly so: the squares' yellow and blue.
  const auto covered = [&](int top, int bottom) {
    long coloured = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < frame.width; ++x)
        if (const uint8_t* p = frame.At(x, y); p[0] < 230 || p[1] < 230 || p[2] < 230) ++coloured;
    return static_cast<double>(coloured) / (static_cast<double>(bottom - top) * frame.width);
  };
  const double top = covered(0, frame.height / 8), bottom = covered(frame.height * 7 / 8, frame.height);
  EXPECT_LT(top, 0.02) << "the top eighth should still show the white logo scene";
  EXPECT_GT(bottom, 0.15) << "the bottom eighth should be partly covered by squares";
  EXPECT_LT(bottom, 0.95) << "halfway, the squares do not cover the bottom whole yet";
}

}  // namespace
