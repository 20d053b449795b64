// Level 1's race HUD as a player sees it on a phone held upright (540 x 960) and sideways
// (960 x 540): nothing of it before the race starts; mid-race OCR reads the rank the ranking
// reports, the gauge's yellow fill covers the reported fraction of its track with a giant's mark at
// each giant's place, its parts keep apart (the rank's pop too), and the first giant down the course shows below it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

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
#include "game/SharedData/GameEvents/GameEventOf.h"
#include "game/SharedData/Variables/FloatVariable.h"
#include "game/SharedData/Variables/IntVariable.h"
#include "game/UI/ProgressionMarker.h"
#include "tests/support/ocr.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_scene_context.h"

namespace Tarnwick::UI::Testing {
namespace {

bool IsFill(const uint8_t* rgba) { return rgba[0] > 200 && rgba[1] > 180 && rgba[2] < 90; }
// The panel is white at 85 % over the sky or the ground, both far darker in some channel.
bool IsPanel(const uint8_t* rgba) { return rgba[0] > 215 && rgba[1] > 215 && rgba[2] > 215; }
// A giant's pink skin; the HUD's red giant marks and the rivals' orange have less blue than green.
bool IsGiantSkin(const uint8_t* rgba) { return rgba[0] > rgba[1] + 50 && rgba[2] > rgba[1] + 10; }

/// The share of the pixels of `region` (pixels from the bottom-left) that pass `test`.
double Share(const Engine::FrameImage& frame, Engine::Rect region, const std::function<bool(const uint8_t*)>& test) {
  const int x0 = std::max(0, static_cast<int>(region.x)), x1 = std::min(frame.width, static_cast<int>(region.Max().x));
  const int top = std::max(0, frame.height - static_cast<int>(region.Max().y));
  const int bottom = std::min(frame.height, frame.height - static_cast<int>(region.y));
  long passed = 0, all = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = x0; x < x1; ++x, ++all)
      if (test(frame.At(x, y))) ++passed;
  return all ? static_cast<double>(passed) / static_cast<double>(all) : 0;
}

class RaceHud : public Engine::Testing::WindowSceneContext,
                public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(RaceHud, ShowsFromTheRaceStartTheRankAndTheProgressAboveTheFirstGiant) {
  ASSERT_EQ(std::system("command -v tesseract >/dev/null"), 0) << "tesseract is missing: run scripts/setup";
  const auto [width, height] = GetParam();
  Engine::Testing::TempFolder folder{"stillrun-race-hud-test"};
  auto& input =
      world().GetService<Engine::InputSystem>().AddSource(std::make_unique<Engine::ProgrammaticInputSource>());
  ASSERT_NO_FATAL_FAILURE(OpenWindow("race hud", width, height));
  auto loaded = world().Scenes().LoadScene("level_01");
  ASSERT_TRUE(loaded.has_value()) << loaded.error().message;
  const auto frames = [&](int count) { Present(count); };
  Engine::Transform& hud = loaded.value()->GetRootEntities().back()->GetTransform();
  const auto element = [&](const char* path) -> Engine::RectTransform& {
    Engine::Transform* found = hud.Find(path);
    EXPECT_NE(found, nullptr) << path;
    return *(found ? found : &hud)->GetEntity().GetComponent<Engine::RectTransform>();
  };

  frames(1);  // the runners take their places
  const Engine::Rect panel = ScreenRect(element("Panel"));
  EXPECT_LT(Share(renderer().ReadFrame(), panel, IsPanel), 0.05) << "the HUD shows before the race starts";

  world().Assets().Load<SharedData::GameEvents::GameEvent>("data/level/race_started.asset.json")->Raise();
  input.Press();
  frames(100);
  const Engine::FrameImage frame = renderer().ReadFrame();
  const std::string name = "race_hud_" + std::to_string(width) + "x" + std::to_string(height) + ".png";
  ASSERT_TRUE(Engine::WritePng(frame, folder.Path() / name).has_value());
  // The README's picture of the HUD is this frame: STILLRUN_SCREENSHOTS names its folder.
  if (const char* keep = std::getenv("STILLRUN_SCREENSHOTS"))
    std::filesystem::copy_file(folder.Path() / name, std::filesystem::path(keep) / name,
                               std::filesystem::copy_options::overwrite_existing);
  EXPECT_GT(Share(frame, panel, IsPanel), 0.25) << "the HUD does not show once the race has started";

  const int rank =
      world().Assets().Load<SharedData::Variables::IntVariable>("data/level/player_rank.asset.json")->value;
  const float progress =
      world().Assets().Load<SharedData::Variables::FloatVariable>("data/level/progression.asset.json")->value;
  ASSERT_GE(rank, 1);
  ASSERT_LE(rank, 6);
  ASSERT_GT(progress, 0.02f);
  const std::string read = OcrRegion(frame, panel, folder.Path());
  EXPECT_NE(read.find(RankText(rank)), std::string::npos) << read;

  const Engine::Rect rankRect = ScreenRect(element("Panel/Rank")), placeRect = ScreenRect(element("Panel/Place Word"));
  const Engine::Rect track = ScreenRect(element("Panel/Track"));
  EXPECT_FALSE(rankRect.Overlaps(placeRect));
  EXPECT_FALSE(rankRect.Overlaps(track));
  EXPECT_FALSE(placeRect.Overlaps(track));
  // A new rank pops: data/hud/rank_pop swells the label to 1.35 times its size, away from PLACE.
  element("Panel/Rank").GetTransform().SetLocalScale({1.35f, 1.35f, 1});
  EXPECT_FALSE(ScreenRect(element("Panel/Rank")).Overlaps(placeRect)) << "the rank at its pop's swell";
  element("Panel/Rank").GetTransform().SetLocalScale({1, 1, 1});
  // On an overlay canvas world units are pixels from the bottom left; frame rows count from the top.
  const int left = static_cast<int>(std::lround(track.x)), right = static_cast<int>(std::lround(track.Max().x));
  const int row = frame.height - static_cast<int>(std::lround(track.Center().y));
  // To the fill's right end: a giant's mark drawn over the filled part does not shorten it.
  int filled = 0;
  for (int x = left; x < right; ++x)
    if (IsFill(frame.At(x, row))) filled = x + 1 - left;
  EXPECT_NEAR(filled, (right - left) * progress, 3) << "track " << left << ".." << right << " at row " << row;

  // A mark per giant stands on the track at that giant's share of the way to the finish line.
  int marks = 0;
  for (Engine::Transform* child : element("Panel/Track").GetTransform().Children()) {
    const auto* mark = child->GetEntity().GetComponent<ProgressionMarker>();
    if (!mark || !child->GetEntity().IsActiveInHierarchy()) continue;
    ++marks;
    const Engine::Rect at = ScreenRect(*child->GetEntity().GetComponent<Engine::RectTransform>());
    EXPECT_NEAR(at.Center().x, track.x + track.width * mark->activationValue, 1) << child->GetEntity().GetName();
    const uint8_t* centre = frame.At(static_cast<int>(at.Center().x), frame.height - static_cast<int>(at.Center().y));
    EXPECT_TRUE(centre[0] > 200 && centre[1] < 100 && centre[2] < 100)
        << child->GetEntity().GetName() << " is not seen";
  }
  EXPECT_EQ(marks, 3) << "level 1 has three giants";

  // The first giant stands at the course's end of the view, high on a screen held sideways: the
  // HUD leaves it in sight.
  const Engine::Rect whole{0, 0, static_cast<float>(width), static_cast<float>(height)};
  EXPECT_GT(Share(frame, whole, IsGiantSkin), 0.002) << "the first giant is out of sight";
  CloseWindow();
}

INSTANTIATE_TEST_SUITE_P(Windows, RaceHud, ::testing::Values(std::pair{540, 960}, std::pair{960, 540}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace Tarnwick::UI::Testing
