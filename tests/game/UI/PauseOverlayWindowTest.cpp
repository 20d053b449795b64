// The pause overlay over level 1 mid-race, upright (540 x 960) and sideways (960 x 540): the
// player's pause (what the window's P and Escape toggle) shows PAUSED over a resume button, and a
// click, a touch and Enter on that button each resume the game; a pause for a lost focus shows
// nothing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/asset_registry.h"
#include "engine/core/entity.h"
#include "engine/core/pause.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/input/programmatic_input_source.h"
#include "engine/platform/window.h"
#include "engine/render/frame_image.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/SharedData/GameEvents/GameEventOf.h"
#include "game/UI/PauseOverlay.h"
#include "tests/support/ocr.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_scene_context.h"

namespace Tarnwick::UI::Testing {
namespace {

// The parameter is the window's width and height in pixels.
class PauseOverlayWindow : public Engine::Testing::WindowSceneContext,
                           public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(PauseOverlayWindow, ThePlayersPauseShowsAndAClickATouchOrEnterOnResumeEndsIt) {
  // The checks read text off the rendered frame with tesseract, so without it the test stops here
  // with a clear reason.
  ASSERT_EQ(std::system("command -v tesseract >/dev/null"), 0) << "tesseract is missing: run scripts/setup";
  const auto [width, height] = GetParam();
  Engine::Testing::TempFolder folder{"stillrun-pause-test"};
  // The input system takes ownership of the source; the reference kept here is how the test
  // presses and releases.
  auto& input =
      world().GetService<Engine::InputSystem>().AddSource(std::make_unique<Engine::ProgrammaticInputSource>());
  ASSERT_NO_FATAL_FAILURE(OpenWindow("pause", width, height));
  ASSERT_TRUE(world().Scenes().LoadScene("level_01").has_value());
  const auto* prefab = world().Assets().Load<Engine::PrefabAsset>("prefabs/ui/pause_overlay.prefab.json");
  ASSERT_NE(prefab, nullptr);
  PauseOverlay& overlay = world().Instantiate(*prefab->GetRoot()->GetComponent<PauseOverlay>());
  Engine::FrameImage frame;
  // Presents the frames and then keeps a picture of the last one. The text checks below read that
  // picture, so they see the state as of the latest call, not the current one.
  const auto frames = [&](int count) {
    Present(count);
    frame = renderer().ReadFrame();
  };
  frames(1);  // the runners take their places
  world().Assets().Load<SharedData::GameEvents::GameEvent>("data/level/race_started.asset.json")->Raise();
  frames(30);

  Engine::Transform& root = overlay.GetTransform();
  // A path that is not found fails the test but falls back to the overlay's root, so the rest can
  // still run without a null element.
  const auto region = [&](const char* path) {
    Engine::Transform* found = root.Find(path);
    EXPECT_NE(found, nullptr) << path;
    return ScreenRect(*(found ? found : &root)->GetEntity().GetComponent<Engine::RectTransform>());
  };
  const auto paused = [&] {
    return OcrRegion(frame, region("Panel/Title"), folder.Path()).find("PAUSED") != std::string::npos;
  };
  auto& pause = world().GetService<Engine::PauseState>();
  // Without this baseline, a title that showed all the time would pass the checks made while
  // paused.
  ASSERT_FALSE(paused()) << "PAUSED shows while the game runs";

  pause.Set(Engine::PauseReason::Focus, true);
  frames(5);
  EXPECT_FALSE(paused()) << "a lost focus shows the player's pause";
  // Cleared again because the loop below expects no pause reason at all to remain after a resume.
  pause.Set(Engine::PauseReason::Focus, false);

  const Engine::Vector2 button = region("Panel/Resume").Center();
  // Press and release are a presented frame apart, so the game sees them in different frames. The
  // release takes effect in the frames the loop presents after calling the entry.
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"a click",
       [&] {
         input.MovePointer(button);
         input.Press();
         frames(1);
         input.Release();
       }},
      {"a touch",
       [&] {
         // A touch carries its own position, so the pointer does not have to be moved first as for
         // the click.
         input.Push(Engine::InputEvent::Down(Engine::InputControl::TouchPress(), button));
         frames(1);
         input.Push(Engine::InputEvent::Up(Engine::InputControl::TouchPress(), button));
       }},
      {"Enter",
       [&] {
         // A key has no position, so the overlay has to bring Enter to the resume button by
         // itself.
         input.PressKey(Engine::Key::Enter);
         frames(1);
         input.ReleaseKey(Engine::Key::Enter);
       }},
  };
  for (const auto& [way, resume] : ways) {
    SCOPED_TRACE(way);
    // This is a toggle, so each round depends on the one before having really resumed; otherwise
    // it would end the pause instead of starting one.
    pause.TogglePlayer();
    frames(3);
    // Read once the pause has taken hold. Later the clock must have passed this value, which shows
    // that game time runs again and not just that the overlay is gone.
    const double stoppedAt = world().Time().time;
    EXPECT_TRUE(paused()) << "the player's pause does not show";
    const std::string button = OcrRegion(frame, region("Panel/Resume"), folder.Path());
    EXPECT_NE(button.find("RESUME"), std::string::npos) << button;
    resume();
    frames(3);
    EXPECT_FALSE(pause.IsPaused());
    EXPECT_EQ(world().Time().timeScale, 1);
    EXPECT_GT(world().Time().time, stoppedAt) << "the game did not go on";
    EXPECT_FALSE(paused()) << "PAUSED stays after the game resumed";
  }
  CloseWindow();
}

INSTANTIATE_TEST_SUITE_P(Windows, PauseOverlayWindow, ::testing::Values(std::pair{540, 960}, std::pair{960, 540}),
                         [](const auto& info) {
                           // Test names may hold letters and digits but no spaces or commas, hence
                           // "540x960".
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace Tarnwick::UI::Testing
