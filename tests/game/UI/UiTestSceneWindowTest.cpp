// The UI test scene as a player sees it, at a phone's 720 x 1280 and a landscape 1280 x 720: the
// fills show their amounts, a click on the button opens the confirmation dialog, whose title and
// text OCR reads back, and the dialog (a copy of its template, "Modal(Clone)") answers the mouse, a
// touch and the keyboard.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/asset_registry.h"
#include "engine/core/entity.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/input/programmatic_input_source.h"
#include "engine/platform/window.h"
#include "engine/render/frame_image.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/support/ocr.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_scene_context.h"

namespace Tarnwick::UI::Testing {
namespace {

struct Rgb {
  int r, g, b;
};

bool Near(Rgb seen, Rgb wanted, int tolerance = 24) {
  return std::abs(seen.r - wanted.r) <= tolerance && std::abs(seen.g - wanted.g) <= tolerance &&
         std::abs(seen.b - wanted.b) <= tolerance;
}

std::string Describe(Rgb c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

class UiTestScene : public Engine::Testing::WindowSceneContext,
                    public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  void SetUp() override {
    ASSERT_EQ(std::system("command -v tesseract >/dev/null"), 0) << "tesseract is missing: run scripts/setup";
    const auto [width, height] = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenWindow("ui_test", width, height));
    auto scene = world().Scenes().LoadScene("ui_test");
    ASSERT_TRUE(scene.has_value()) << scene.error().message;
    canvas_ = &scene.value()->GetRootEntities().at(1)->GetTransform();
    ASSERT_EQ(canvas_->GetEntity().GetName(), "Canvas");
    Frames(10);
  }

  void Frames(int count) {
    Present(count);
    frame_ = renderer().ReadFrame();
  }
  Engine::RectTransform& Element(const char* path) const {
    Engine::Transform* found = canvas_->Find(path);
    EXPECT_NE(found, nullptr) << path;
    return *found->GetEntity().GetComponent<Engine::RectTransform>();
  }
  /// A point of an element's rectangle, as fractions of it, in screen pixels (bottom-left origin).
  static Engine::Vector2 PointOf(Engine::RectTransform& rect, float u, float v) {
    const auto corners = rect.GetWorldCorners();
    return {corners[0].x + (corners[2].x - corners[0].x) * u, corners[0].y + (corners[2].y - corners[0].y) * v};
  }
  Rgb Pixel(Engine::Vector2 at) const {
    const int x = static_cast<int>(at.x), y = frame_.height - 1 - static_cast<int>(at.y);
    const uint8_t* p = frame_.At(x, y);
    return {p[0], p[1], p[2]};
  }
  /// The text OCR reads inside an element's rectangle on screen.
  std::string Read(Engine::RectTransform& rect) { return OcrRegion(frame_, ScreenRect(rect), folder_.Path()); }
  void Click(Engine::Vector2 at) {
    input_.MovePointer(at);
    input_.Press();
    Frames(1);
    input_.Release();
    Frames(1);
  }
  std::string Status() const {
    return canvas_->Find("Panel/Status")->GetEntity().GetComponent<Engine::Text>()->GetText();
  }

  Engine::Testing::TempFolder folder_{"stillrun-ui-test-scene"};
  Engine::ProgrammaticInputSource& input_ =
      world().GetService<Engine::InputSystem>().AddSource(std::make_unique<Engine::ProgrammaticInputSource>());
  Engine::Transform* canvas_ = nullptr;
  Engine::FrameImage frame_;
};

constexpr Rgb kYellow{255, 235, 4}, kRed{232, 69, 60}, kTrack{213, 217, 226};

TEST_P(UiTestScene, TheFillsShowTheirAmounts) {
  // The radial fill starts at the top and runs clockwise over 70 %: the right is filled, the
  // upper left (a turn of 300 degrees) is not.
  Engine::RectTransform& radial = Element("Panel/Radial Back/Radial Fill");
  for (auto [u, v, wanted, what] : {std::tuple{0.92f, 0.5f, kYellow, "the right of the radial fill"},
                                    std::tuple{0.5f, 0.08f, kYellow, "the bottom of the radial fill"},
                                    std::tuple{0.2f, 0.75f, kTrack, "the upper left, not filled"}}) {
    const Rgb seen = Pixel(PointOf(radial, u, v));
    EXPECT_TRUE(Near(seen, wanted)) << what << ": " << Describe(seen);
  }
  Engine::RectTransform& bar = Element("Panel/Bar Back/Bar Fill");
  const Rgb filled = Pixel(PointOf(bar, 0.4f, 0.5f)), empty = Pixel(PointOf(bar, 0.5f, 0.5f));
  EXPECT_TRUE(Near(filled, kRed)) << "40 % along the 45 % bar: " << Describe(filled);
  EXPECT_TRUE(Near(empty, kTrack)) << "50 % along it: " << Describe(empty);
  EXPECT_NE(Read(Element("Panel/Stage")).find("Stage 1"), std::string::npos);
}

TEST_P(UiTestScene, AClickOpensTheDialogWhoseTextOcrReadsAndItsButtonsAnswer) {
  Click(PointOf(Element("Panel/Open Dialog"), 0.5f, 0.5f));
  Frames(30);
  Engine::Transform* dialog = canvas_->Find("Modal(Clone)/Dialog");
  ASSERT_NE(dialog, nullptr) << "the click opened no dialog";
  const std::string text = Read(*dialog->GetEntity().GetComponent<Engine::RectTransform>());
  EXPECT_NE(text.find("Confirmation"), std::string::npos) << text;
  EXPECT_NE(text.find("Are you sure?"), std::string::npos) << text;

  // A touch on "Yes": the dialog closes and its answer reaches the scene.
  const Engine::Vector2 yes = PointOf(Element("Modal(Clone)/Dialog/Yes"), 0.5f, 0.5f);
  input_.Push(Engine::InputEvent::Down(Engine::InputControl::TouchPress(), yes));
  Frames(1);
  input_.Push(Engine::InputEvent::Up(Engine::InputControl::TouchPress(), yes));
  Frames(30);
  EXPECT_EQ(canvas_->Find("Modal(Clone)"), nullptr);
  EXPECT_EQ(Status(), "You said yes");
}

TEST_P(UiTestScene, TheKeyboardOpensTheDialogAndAnswersIt) {
  const auto tap = [&](Engine::Key key) {
    input_.PressKey(key);
    Frames(1);
    input_.ReleaseKey(key);
    Frames(1);
  };
  tap(Engine::Key::Tab);  // the focus goes to the only button
  tap(Engine::Key::Enter);
  Frames(30);
  ASSERT_NE(canvas_->Find("Modal(Clone)/Dialog"), nullptr) << "Enter opened no dialog";
  // Reading order in the dialog: "No" on the left, then "Yes".
  tap(Engine::Key::Tab);
  tap(Engine::Key::Enter);
  Frames(30);
  EXPECT_EQ(canvas_->Find("Modal(Clone)"), nullptr);
  EXPECT_EQ(Status(), "You said no");
}

INSTANTIATE_TEST_SUITE_P(Windows, UiTestScene, ::testing::Values(std::pair{720, 1280}, std::pair{1280, 720}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace Tarnwick::UI::Testing
