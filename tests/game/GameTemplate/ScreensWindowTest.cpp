// The game's screens over level 1 as a player sees them, on a phone held upright (540 x 960) and
// sideways (960 x 540): OCR reads each text where it stands, alone, so an element drawn over it
// shows; the screen's parts and the race HUD, where it shows, keep apart on the screen; and a
// click on each screen's button, where it is, raises the game event the game scene and the game
// manager answer.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <regex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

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
#include "game/SharedData/GameEvents/GameEventOf.h"
#include "game/SharedData/Variables/IntVariable.h"
#include "tests/support/ocr.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_scene_context.h"

namespace Tarnwick::UI::Testing {
namespace {

using SharedData::GameEvents::GameEvent;
using SharedData::GameEvents::GameEventListener;

struct Screen {
  const char* scene;
  /// Elements (paths under the canvas) and the phrases OCR must read in each.
  std::vector<std::pair<const char*, std::vector<std::string>>> texts;
  /// Elements that must lie on the screen without overlapping one another (nor the race HUD).
  std::vector<const char*> apart;
  /// The result screens come once the race has started, so the race HUD shows under them.
  bool afterTheRaceStarted;
  const char* button;  // the entity path of the button under the canvas, or null
  const char* event;   // what the button raises
};

struct Size {
  int width, height;
};

void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.scene; }
void PrintTo(const Size& size, std::ostream* out) { *out << size.width << " x " << size.height; }

class Screens : public Engine::Testing::WindowSceneContext,
                public ::testing::WithParamInterface<std::tuple<Screen, Size>> {};

std::string Describe(const Engine::Rect& r) {
  return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + " + " + std::to_string(r.width) + " x " +
         std::to_string(r.height) + "]";
}

TEST_P(Screens, ShowTheirTextsApartOverTheLevelAndTheirButtonRaisesItsEvent) {
  ASSERT_EQ(std::system("command -v tesseract >/dev/null"), 0) << "tesseract is missing: run scripts/setup";
  const auto& [screen, size] = GetParam();
  Engine::Testing::TempFolder folder{"stillrun-screens-test"};
  auto& input =
      world().GetService<Engine::InputSystem>().AddSource(std::make_unique<Engine::ProgrammaticInputSource>());
  ASSERT_NO_FATAL_FAILURE(OpenWindow(screen.scene, size.width, size.height));
  const auto frames = [&](int count) { Present(count); };
  auto level = world().Scenes().LoadScene("level_01");
  ASSERT_TRUE(level.has_value()) << level.error().message;
  // Level index 2, shown as "3": the one the start screen names and the one just played.
  for (const char* variable : {"data/game/current_level.asset.json", "data/game/played_level.asset.json"}) {
    auto* index = world().Assets().Load<SharedData::Variables::IntVariable>(variable);
    ASSERT_NE(index, nullptr) << variable;
    index->value = 2;
  }
  if (screen.afterTheRaceStarted) {
    frames(1);  // the runners take their places
    world().Assets().Load<GameEvent>("data/level/race_started.asset.json")->Raise();
  }
  auto loaded = world().Scenes().LoadScene(screen.scene, Engine::LoadSceneMode::Additive);
  ASSERT_TRUE(loaded.has_value()) << loaded.error().message;
  frames(10);
  const Engine::FrameImage frame = renderer().ReadFrame();
  const std::string name =
      std::string(screen.scene) + "_" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png";
  ASSERT_TRUE(Engine::WritePng(frame, folder.Path() / name).has_value());
  // The README's pictures of the screens are these frames: STILLRUN_SCREENSHOTS names their folder.
  if (const char* keep = std::getenv("STILLRUN_SCREENSHOTS"))
    std::filesystem::copy_file(folder.Path() / name, std::filesystem::path(keep) / name,
                               std::filesystem::copy_options::overwrite_existing);

  Engine::Transform& canvas = loaded.value()->GetRootEntities().front()->GetTransform();
  const auto element = [&](const char* path) -> Engine::RectTransform& {
    Engine::Transform* found = canvas.Find(path);
    EXPECT_NE(found, nullptr) << path;
    return *(found ? found : &canvas)->GetEntity().GetComponent<Engine::RectTransform>();
  };
  for (const auto& [path, phrases] : screen.texts) {
    const std::string read = OcrRegion(frame, ScreenRect(element(path)), folder.Path());
    for (const std::string& phrase : phrases) EXPECT_NE(read.find(phrase), std::string::npos) << path << ": " << read;
  }

  Engine::Transform* hud = level.value()->GetRootEntities().back()->GetTransform().Find("Panel");
  ASSERT_NE(hud, nullptr);
  const Engine::Rect hudPanel = ScreenRect(*hud->GetEntity().GetComponent<Engine::RectTransform>());
  std::vector<std::pair<std::string, Engine::Rect>> parts;
  for (const char* path : screen.apart) parts.emplace_back(path, ScreenRect(element(path)));
  if (screen.afterTheRaceStarted) {
    parts.emplace_back("the race HUD", hudPanel);
  } else {
    // Before the race the HUD is off: no rank of a race not run yet shows through the screen. OCR
    // reads the HUD's "5th PLACE" under the start screen as "5t hpiace", hence the spaces allowed.
    const std::string read = OcrRegion(frame, hudPanel, folder.Path());
    EXPECT_FALSE(std::regex_search(read, std::regex("[0-9] ?(s ?t|n ?d|r ?d|t ?h)")))
        << "a rank shows before the race: " << read;
  }
  const Engine::Rect onScreen{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
  for (size_t i = 0; i < parts.size(); ++i) {
    const auto& [what, rect] = parts[i];
    EXPECT_TRUE(rect.x >= 0 && rect.y >= 0 && rect.Max().x <= onScreen.width && rect.Max().y <= onScreen.height)
        << what << " leaves the screen: " << Describe(rect);
    for (size_t j = i + 1; j < parts.size(); ++j)
      EXPECT_FALSE(rect.Overlaps(parts[j].second))
          << what << " " << Describe(rect) << " overlaps " << parts[j].first << " " << Describe(parts[j].second);
  }

  if (!screen.button) {
    CloseWindow();
    return;
  }
  auto* event = world().Assets().Load<GameEvent>(screen.event);
  ASSERT_NE(event, nullptr);
  Engine::Entity& listenerEntity = world().CreateEntity("Listener");
  listenerEntity.SetActive(false);
  auto& listener = listenerEntity.AddComponent<GameEventListener>();
  listener.gameEvent = event;
  int raised = 0;
  listener.response.AddListener([&raised] { ++raised; });
  listenerEntity.SetActive(true);
  input.MovePointer(ScreenRect(element(screen.button)).Center());
  input.Press();
  frames(1);
  input.Release();
  frames(1);
  EXPECT_EQ(raised, 1);
  CloseWindow();
}

const Screen kStart{
    "ui_level_start",
    {{"Title Band/Level Number", {"LEVEL 3"}},
     {"Title Band/Hint",
      {"Hold to run", "Let go beside a wall to hide", "A giant that looks catches whoever is not hidden"}},
     {"Start", {"TAP TO START"}},
     {"Levels", {"LEVELS"}}},
    {"Levels", "Settings Button", "Title Band/Level Number", "Title Band/Hint", "Hand", "Start"},
    false,
    "Start",
    "data/game/start_level.asset.json"};
const Screen kComplete{"ui_level_complete",
                       {{"Panel/Title", {"LEVEL COMPLETE"}},
                        {"Panel/Level Number", {"Level 3"}},
                        {"Panel/Rank", {"Rank"}},
                        {"Next", {"NEXT LEVEL"}}},
                       {"Panel", "Next"},
                       true,
                       "Next",
                       "data/game/load_level.asset.json"};
const Screen kGameOver{
    "ui_game_over",
    {{"Panel/Title", {"GAME OVER"}},
     {"Panel/Reason", {"A giant looked and caught you", "not hidden", "Let go beside a wall to hide"}},
     {"Retry", {"RETRY"}}},
    {"Panel", "Retry"},
    true,
    "Retry",
    "data/game/load_level.asset.json"};
// Opened over the start screen; its close button unloads it (no game event).
const Screen kLevels{"ui_levels", {{"Title", {"LEVELS"}}}, {"Title", "Levels", "Close"}, false, nullptr, nullptr};

INSTANTIATE_TEST_SUITE_P(Game, Screens,
                         ::testing::Combine(::testing::Values(kStart, kComplete, kGameOver, kLevels),
                                            ::testing::Values(Size{540, 960}, Size{960, 540})),
                         [](const auto& info) {
                           const Size size = std::get<1>(info.param);
                           return std::string(std::get<0>(info.param).scene) + "_" + std::to_string(size.width) + "x" +
                                  std::to_string(size.height);
                         });

}  // namespace
}  // namespace Tarnwick::UI::Testing
