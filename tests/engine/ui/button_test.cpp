/*
 * Checks how a button shows its state and when it raises its click. Most tests share one button on
 * a canvas, drive it by simulated pointer input, by its settings or by calling Press, and read
 * back its state, its graphic's colour and the clicks recorded by name. Input takes effect when a
 * frame is stepped, and the colour follows in a frame's update. The last test builds its buttons
 * from a scene file instead and follows one click through two of them.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "tests/engine/ui/ui_event_context.h"

namespace Engine::Testing {
namespace {

class ButtonTest : public UiEventContext {
 protected:
  ButtonTest() : button_(MakeButton(MakeCanvas().GetEntity(), "ok", {0, 0})) {
    // Five different colours, so a tint tells which state set it. The closing Step lets the normal
    // colour reach the graphic before a test starts.
    button_.colors.normalColor = {1, 1, 1, 1};
    button_.colors.highlightedColor = {0, 1, 0, 1};
    button_.colors.pressedColor = {0, 0, 1, 1};
    button_.colors.selectedColor = {1, 1, 0, 1};
    button_.colors.disabledColor = {0.5f, 0.5f, 0.5f, 0.5f};
    Step();
  }
  Color Tint() const { return button_.targetGraphic->color; }

  Button& button_;
};

void ExpectColor(Color actual, Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4f);
  EXPECT_NEAR(actual.g, expected.g, 1e-4f);
  EXPECT_NEAR(actual.b, expected.b, 1e-4f);
  EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

// One press is followed through, each check resting on the ones before. Where several states
// apply, pressed wins over highlighted, highlighted over selected, and disabled over highlighted.
TEST_F(ButtonTest, ItsStateFollowsThePointerTheFocusAndInteractabilityAndTintsItsGraphic) {
  using State = Selectable::State;
  struct Expected {
    State state;
    Color tint;
  };
  const auto check = [this](const char* after, Expected e) {
    SCOPED_TRACE(after);
    Step();  // the tint follows in the next Update
    EXPECT_EQ(button_.CurrentState(), e.state);
    ExpectColor(Tint(), e.tint);
  };
  check("nothing", {State::Normal, button_.colors.normalColor});
  MoveTo({0, 0});
  check("hover", {State::Highlighted, button_.colors.highlightedColor});
  input().Press();
  Step();
  check("press", {State::Pressed, button_.colors.pressedColor});
  MoveTo({300, 0});
  check("pressed, pointer away: focused by the press", {State::Selected, button_.colors.selectedColor});
  MoveTo({0, 0});
  check("back over it", {State::Pressed, button_.colors.pressedColor});
  input().Release();
  Step();
  check("released", {State::Highlighted, button_.colors.highlightedColor});
  // The group goes on the button's parent, the canvas; the button's own interactable flag is left
  // alone.
  button_.GetEntity().GetTransform().GetParent()->GetEntity().AddComponent<CanvasGroup>().interactable = false;
  check("a canvas group above stops interaction", {State::Disabled, button_.colors.disabledColor});
}

TEST_F(ButtonTest, ATintFadesOverItsDurationOnTheUnscaledClock) {
  button_.colors.fadeDuration = 0.2f;
  world().Time().timeScale = 0;
  input().MovePointer(Pixel({0, 0}));
  Step(1, 0.1);  // the pointer arrives
  Step(1, 0.1);
  // The fade gains no time in the frame the pointer arrives, so the second frame's 0.1 s of 0.2 s
  // gives half.
  ExpectColor(Tint(), Color::Lerp(button_.colors.normalColor, button_.colors.highlightedColor, 0.5f));
  Step(1, 0.1);
  ExpectColor(Tint(), button_.colors.highlightedColor);
}

TEST_F(ButtonTest, PressRaisesOnClickOnlyWhileInteractable) {
  button_.Press();
  EXPECT_EQ(TakeClicks(), Names{"ok"});
  button_.interactable = false;
  button_.Press();
  // Set back to true so that the next Press is refused for the disabled component alone. The one
  // check below covers both refused presses.
  button_.interactable = true;
  button_.SetEnabled(false);
  button_.Press();
  EXPECT_EQ(TakeClicks(), Names{});
}

class ButtonLevelDataTest : public UiEventContext {};

TEST_F(ButtonLevelDataTest, AButtonWrittenInASceneTintsItsGraphicAndItsOnClickCallsWhatItNames) {
  // "relay" presses "ok", whose click hides "panel".
  WriteFile("scenes/buttons.scene.json", R"({"scene": "buttons", "entities": [
    {"id": "canvas", "components": [{"type": "Canvas"}], "children": [
      {"id": "panel", "components": [{"type": "RectTransform"}]},
      {"id": "ok", "components": [
        {"type": "RectTransform", "fields": {"anchoredPosition": [-200, 0]}},
        {"type": "Image"},
        {"type": "Button", "fields": {"targetGraphic": "ok#Image",
          "colors": {"normalColor": "#FF0000", "fadeDuration": 0},
          "onClick": [{"target": "panel", "method": "SetActive", "arg": false}]}}]},
      {"id": "relay", "components": [
        {"type": "RectTransform", "fields": {"anchoredPosition": [200, 0]}},
        {"type": "Image"},
        {"type": "Button", "fields": {"interactable": true,
          "onClick": [{"target": "ok#Button", "method": "Press"}]}}]}]}]})");
  Load("buttons");
  Step();
  Entity* panel = nullptr;
  Image* okImage = nullptr;
  for (Image* image : world().FindObjectsOfType<Image>())
    if (image->GetEntity().GetName() == "ok") okImage = image;
  for (RectTransform* rect : world().FindObjectsOfType<RectTransform>())
    if (rect->GetEntity().GetName() == "panel") panel = &rect->GetEntity();
  ASSERT_TRUE(panel && okImage);
  ExpectColor(okImage->color, Color::Red());

  // Lands on relay, 400 units away from ok, so the panel can be hidden only through relay's event
  // pressing ok.
  Click({200, 0});
  EXPECT_FALSE(panel->IsActiveSelf());
  EXPECT_EQ(log_.Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace Engine::Testing
