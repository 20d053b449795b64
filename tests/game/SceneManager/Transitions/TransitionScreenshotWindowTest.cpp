// The square transition in a real window, on fixed frames: caught halfway through the transition
// from the studio's logo to the game, and once it has covered the screen over a level, its HUD
// and a screen.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "engine/animation/animator.h"
#include "engine/core/asset_registry.h"
#include "engine/core/entity.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/render/frame_image.h"
#include "engine/render/renderer.h"
#include "game/SceneManager/Transitions/Transition.h"
#include "game/SharedData/GameEvents/GameEventOf.h"
#include "tests/support/window_scene_context.h"

namespace {

using TransitionScreenshot = Engine::Testing::WindowSceneContext;

TEST_F(TransitionScreenshot, HalfwayFromTheLogoToTheGameTheSquaresCoverTheBottomOfTheScreen) {
  ASSERT_NO_FATAL_FAILURE(OpenWindow("transition", 270, 480));
  ASSERT_TRUE(world().Scenes().LoadScene("boot").has_value());
  // The logo video lasts 2 s; the overlay then covers the screen in 0.5 s.
  while (world().Time().time < 2.35) world().Step(1.0 / 60);
  const Engine::FrameImage frame = renderer().ReadFrame();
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

namespace {

// Level 1 mid-race with its HUD on and the game-over screen over it, then the square overlay on
// top, upright and sideways: once it has covered the screen (its "Loop" state; with no transition
// manager in this world it stays there) every pixel is one of its squares' two colours, so nothing
// of the canvases beneath shows through.
class TransitionCover : public Engine::Testing::WindowSceneContext,
                        public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(TransitionCover, TheCoveredScreenShowsOnlyTheSquares) {
  const auto [width, height] = GetParam();
  ASSERT_NO_FATAL_FAILURE(OpenWindow("transition cover", width, height));
  ASSERT_TRUE(world().Scenes().LoadScene("level_01").has_value());
  world().Step(1.0 / 60);  // the runners take their places
  world().Assets().Load<Tarnwick::SharedData::GameEvents::GameEvent>("data/level/race_started.asset.json")->Raise();
  ASSERT_TRUE(world().Scenes().LoadScene("ui_game_over", Engine::LoadSceneMode::Additive).has_value());
  const auto* prefab = world().Assets().Load<Engine::PrefabAsset>("prefabs/transitions/square_transition.prefab.json");
  ASSERT_NE(prefab, nullptr);
  auto& overlay =
      world().Instantiate(*prefab->GetRoot()->GetComponent<Tarnwick::SceneManager::Transitions::Transition>());
  while (world().Time().time < 1) world().Step(1.0 / 60);  // the covering clip lasts 0.5 s
  ASSERT_EQ(overlay.GetEntity().GetComponent<Engine::Animator>()->GetCurrentStateInfo(0).name, "Loop");

  const Engine::FrameImage frame = renderer().ReadFrame();
  ASSERT_EQ(frame.width, width);
  const auto near = [](const uint8_t* p, int r, int g, int b) {
    return std::abs(p[0] - r) <= 2 && std::abs(p[1] - g) <= 2 && std::abs(p[2] - b) <= 2;
  };
  long other = 0;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x)
      if (const uint8_t* p = frame.At(x, y); !near(p, 0xFF, 0xEB, 0x04) && !near(p, 0x1E, 0x2A, 0x4A)) ++other;
  EXPECT_EQ(other, 0) << "pixels that are neither square's colour";
}

INSTANTIATE_TEST_SUITE_P(Windows, TransitionCover, ::testing::Values(std::pair{540, 960}, std::pair{960, 540}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
