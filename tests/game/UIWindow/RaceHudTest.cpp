// Level 1's race HUD mid-race as a player sees it on a phone (720 x 1280): OCR reads the rank the
// ranking reports, and the gauge's yellow fill covers the reported fraction of its track.

#include <gtest/gtest.h>

#include <cmath>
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
#include "game/Game/HUD/RankDisplay.h"
#include "game/SharedData/GameEvents/GameEvent.h"
#include "game/SharedData/GameEvents/GameEventListener.h"
#include "game/SharedData/Variables/FloatVariable.h"
#include "game/SharedData/Variables/IntVariable.h"
#include "tests/game/UIWindow/ocr.h"
#include "tests/support/temp_folder.h"

namespace Tarnwick::UI::Testing {
namespace {

bool IsFill(const uint8_t* rgba) { return rgba[0] > 200 && rgba[1] > 180 && rgba[2] < 90; }

TEST(RaceHud, ShowsTheRankAndTheProgressMidRace) {
  ASSERT_EQ(std::system("command -v tesseract >/dev/null"), 0) << "tesseract is missing: run scripts/setup";
  Engine::Testing::TempFolder folder{"stillrun-race-hud-test"};
  Engine::World world{{.assetsRoot = std::filesystem::path(STILLRUN_SOURCE_DIR) / "assets"}};
  auto& input = world.GetService<Engine::InputSystem>().AddSource(std::make_unique<Engine::ProgrammaticInputSource>());
  auto opened = Engine::Window::Open({"race hud", 720, 1280, false});
  ASSERT_TRUE(opened.ok()) << opened.error().message;
  std::unique_ptr<Engine::Window> window = std::move(opened).value();
  world.GetService<Engine::Screen>().width = 720;
  world.GetService<Engine::Screen>().height = 1280;
  auto renderer = std::make_unique<Engine::Renderer>(world, *window);
  auto loaded = world.Scenes().LoadScene("level_01");
  ASSERT_TRUE(loaded.ok()) << loaded.error().message;
  const auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) {
      world.Step(1.0 / 60);
      window->Present();
    }
  };
  frames(1);  // the runners take their places
  world.Assets().Load<SharedData::GameEvents::GameEvent>("data/level/race_started.asset.json")->Raise();
  input.Press();
  frames(100);
  const Engine::FrameImage frame = renderer->ReadFrame();
  const auto png = folder.path() / "race_hud.png";
  ASSERT_TRUE(Engine::WritePng(frame, png).ok());
  // The README's picture of the HUD is this frame: STILLRUN_SCREENSHOTS names its folder.
  if (const char* keep = std::getenv("STILLRUN_SCREENSHOTS"))
    std::filesystem::copy_file(png, std::filesystem::path(keep) / png.filename(),
                               std::filesystem::copy_options::overwrite_existing);

  const int rank = world.Assets().Load<SharedData::Variables::IntVariable>("data/level/player_rank.asset.json")->value;
  const float progress =
      world.Assets().Load<SharedData::Variables::FloatVariable>("data/level/progression.asset.json")->value;
  ASSERT_GE(rank, 1);
  ASSERT_LE(rank, 6);
  ASSERT_GT(progress, 0.02f);
  const std::string text = Ocr(png);
  EXPECT_NE(text.find(RankText(rank)), std::string::npos) << text;

  Engine::Transform* track = loaded.value()->GetRootEntities().back()->GetTransform().Find("Panel/Track");
  ASSERT_NE(track, nullptr);
  // On an overlay canvas world units are pixels from the bottom left; frame rows count from the top.
  const auto corners = track->GetEntity().GetComponent<Engine::RectTransform>()->GetWorldCorners();
  const int left = static_cast<int>(std::lround(corners[0].x));
  const int right = static_cast<int>(std::lround(corners[2].x));
  const int row = frame.height - static_cast<int>(std::lround((corners[0].y + corners[2].y) / 2));
  // To the fill's right end: a giant's mark drawn over the filled part does not shorten it.
  int filled = 0;
  for (int x = left; x < right; ++x)
    if (IsFill(frame.At(x, row))) filled = x + 1 - left;
  EXPECT_NEAR(filled, (right - left) * progress, 3) << "track " << left << ".." << right << " at row " << row;
  renderer.reset();
}

}  // namespace
}  // namespace Tarnwick::UI::Testing
