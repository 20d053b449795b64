// The game's three screens over level 1 as a player sees them on a phone (720 x 1280): OCR reads
// their texts, and a click on each screen's button, where it is on screen, raises the game event
// the game scene and the game manager answer.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/asset_registry.h"
#include "engine/core/entity.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/input/programmatic_input_source.h"
#include "engine/platform/window.h"
#include "engine/render/frame_image.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/SharedData/GameEvents/GameEvent.h"
#include "game/SharedData/GameEvents/GameEventListener.h"
#include "game/SharedData/Variables/IntVariable.h"
#include "tests/game/UIWindow/ocr.h"
#include "tests/support/temp_folder.h"

namespace Tarnwick::UI::Testing {
namespace {

using SharedData::GameEvents::GameEvent;
using SharedData::GameEvents::GameEventListener;

/// What OCR reads, as one line of words whatever the layout's line breaks.
std::string Words(const std::filesystem::path& png) {
  std::string text = Ocr(png);
  for (char& c : text)
    if (c == '\n') c = ' ';
  return text;
}

struct Screen {
  const char* scene;
  std::vector<std::string> texts;  // what OCR must read
  const char* button;              // the entity path of the button under the canvas
  const char* event;               // what the button raises
};

class Screens : public ::testing::TestWithParam<Screen> {};

TEST_P(Screens, ShowTheirTextsOverTheLevelAndTheirButtonRaisesItsEvent) {
  ASSERT_EQ(std::system("command -v tesseract >/dev/null"), 0) << "tesseract is missing: run scripts/setup";
  const Screen& screen = GetParam();
  Engine::Testing::TempFolder folder{"stillrun-screens-test"};
  Engine::World world{{.assetsRoot = std::filesystem::path(STILLRUN_SOURCE_DIR) / "assets"}};
  auto& input = world.GetService<Engine::InputSystem>().AddSource(std::make_unique<Engine::ProgrammaticInputSource>());
  auto opened = Engine::Window::Open({screen.scene, 720, 1280, false});
  ASSERT_TRUE(opened.ok()) << opened.error().message;
  std::unique_ptr<Engine::Window> window = std::move(opened).value();
  world.GetService<Engine::Screen>().width = 720;
  world.GetService<Engine::Screen>().height = 1280;
  auto renderer = std::make_unique<Engine::Renderer>(world, *window);
  ASSERT_TRUE(world.Scenes().LoadScene("level_01").ok());
  auto* level = world.Assets().Load<SharedData::Variables::IntVariable>("data/game/current_level.asset.json");
  ASSERT_NE(level, nullptr);
  level->value = 2;  // shown as "3"
  auto loaded = world.Scenes().LoadScene(screen.scene, Engine::LoadSceneMode::Additive);
  ASSERT_TRUE(loaded.ok()) << loaded.error().message;
  const auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) {
      world.Step(1.0 / 60);
      window->Present();
    }
  };
  frames(10);
  const auto png = folder.path() / (std::string(screen.scene) + ".png");
  ASSERT_TRUE(Engine::WritePng(renderer->ReadFrame(), png).ok());
  // The README's pictures of the screens are these frames: STILLRUN_SCREENSHOTS names their folder.
  if (const char* keep = std::getenv("STILLRUN_SCREENSHOTS"))
    std::filesystem::copy_file(png, std::filesystem::path(keep) / png.filename(),
                               std::filesystem::copy_options::overwrite_existing);
  const std::string text = Words(png);
  for (const std::string& expected : screen.texts) EXPECT_NE(text.find(expected), std::string::npos) << text;

  auto* event = world.Assets().Load<GameEvent>(screen.event);
  ASSERT_NE(event, nullptr);
  Engine::Entity& listenerEntity = world.CreateEntity("Listener");
  listenerEntity.SetActive(false);
  auto& listener = listenerEntity.AddComponent<GameEventListener>();
  listener.gameEvent = event;
  int raised = 0;
  listener.response.AddListener([&raised] { ++raised; });
  listenerEntity.SetActive(true);
  Engine::Transform* button = loaded.value()->GetRootEntities().front()->GetTransform().Find(screen.button);
  ASSERT_NE(button, nullptr) << screen.button;
  const auto corners = button->GetEntity().GetComponent<Engine::RectTransform>()->GetWorldCorners();
  input.MovePointer({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
  input.Press();
  frames(1);
  input.Release();
  frames(1);
  EXPECT_EQ(raised, 1);
  renderer.reset();
}

INSTANTIATE_TEST_SUITE_P(
    Game, Screens,
    ::testing::Values(
        Screen{"ui_level_start", {"LEVEL 3", "Hold to run"}, "Start", "data/game/start_level.asset.json"},
        Screen{"ui_level_complete", {"LEVEL COMPLETE", "Level 3", "Rank"}, "Next", "data/game/load_level.asset.json"},
        Screen{"ui_game_over", {"GAME OVER", "Try again"}, "Retry", "data/game/load_level.asset.json"}),
    [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace Tarnwick::UI::Testing
