/*
 * Checks which UI element holds the focus as keys, gamepad buttons and clicks come in, and what
 * the focused button does with them. The direction search is tested first on bare points, without
 * a scene. The other tests share a fixture that lays five buttons on one canvas, feeds input frame
 * by frame and reads the focus back from the EventSystem as an entity name, or "none". Clicks pile
 * up until a test takes them, so a test takes earlier ones before it checks a later key.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/focus_navigation.h"
#include "tests/engine/ui/ui_event_context.h"

namespace Engine::Testing {
namespace {

TEST(FocusNavigation, MovesToTheBestAlignedNearestAheadAndNowhereWhenNothingLiesThatWay) {
  struct Case {
    const char* name;
    std::vector<Vector2> centres;  // from the first
    Vector2 direction;
    int expected;
  } cases[] = {
      {"straight ahead beats nearer off to the side", {{0, 0}, {60, 80}, {200, 0}}, {1, 0}, 2},
      {"of two in line the nearer", {{0, 0}, {300, 0}, {100, 0}}, {1, 0}, 2},
      {"nothing behind counts", {{0, 0}, {-100, 0}, {0, 100}}, {1, 0}, -1},
      {"down is y decreasing", {{0, 0}, {0, 100}, {0, -100}}, {0, -1}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<FocusCandidate> candidates;
    // The search starts at candidate 0 and answers with an index into this list, so the entries
    // need no element behind them.
    for (Vector2 centre : c.centres) candidates.push_back({nullptr, centre});
    EXPECT_EQ(NearestInDirection(candidates, 0, c.direction), c.expected);
  }
}

class FocusTest : public UiEventContext {
 protected:
  // a  [b]  c       b is not interactable
  // d   e
  FocusTest() : canvas_(MakeCanvas()) {
    // Only the first entry spells out its type; the braced ones after it take theirs from it.
    for (const auto& [name, at] : {std::pair{"a", Vector2{-300, 100}},
                                   {"b", {0, 100}},
                                   {"c", {300, 100}},
                                   {"d", {-300, -100}},
                                   {"e", {0, -100}}})
      buttons_.push_back(&MakeButton(canvas_.GetEntity(), name, at));
    buttons_[1]->interactable = false;
    Step();
  }
  std::string Focused() {
    const Selectable* selected = world().GetService<EventSystem>().CurrentSelected();
    return selected ? selected->GetEntity().GetName() : "none";
  }
  /// The focus after each key, as "a b ...".
  std::string Walk(std::initializer_list<Key> keys) {
    std::string path;
    for (Key key : keys) {
      Tap(key);
      // The focus is read after every key, so a repeated name means that key did not move it.
      path += (path.empty() ? "" : " ") + Focused();
    }
    return path;
  }

  Canvas& canvas_;
  std::vector<Button*> buttons_;
};

TEST_F(FocusTest, TabWalksInReadingOrderSkippingWhatIsNotInteractable) {
  EXPECT_EQ(Walk({Key::Tab, Key::Tab, Key::Tab, Key::Tab, Key::Tab}), "a c d e a");
  // Shift stays down for both Tabs: from "a" the walk wraps back to "e", then goes to "d".
  input().PressKey(Key::LeftShift);
  EXPECT_EQ(Walk({Key::Tab, Key::Tab}), "e d");
}

TEST_F(FocusTest, ArrowsAndTheDpadMoveToTheNeighbourInThatDirection) {
  // The first arrow only gives "a" the focus. Down from "c" finds nothing straight below and takes
  // "e", and the second Left at "d" has nowhere to go.
  EXPECT_EQ(Walk({Key::RightArrow, Key::RightArrow, Key::DownArrow, Key::LeftArrow, Key::LeftArrow, Key::UpArrow}),
            "a c e d d a");
  input().PressButton(GamepadButton::DpadDown);
  Step();
  EXPECT_EQ(Focused(), "d");
}

TEST_F(FocusTest, EnterSpaceOrTheSouthButtonPressTheFocusedButtonOnce) {
  Tap(Key::Enter);
  Tap(Key::Space);
  EXPECT_EQ(TakeClicks(), Names{}) << "nothing is focused before a navigation key";
  Walk({Key::Tab, Key::Tab});
  Tap(Key::Enter);
  EXPECT_EQ(TakeClicks(), Names{"c"});
  Tap(Key::Space);
  input().PressButton(GamepadButton::South);
  Step(3);
  EXPECT_EQ(TakeClicks(), (Names{"c", "c"}));
}

TEST_F(FocusTest, AClickFocusesTheButtonAndAPressElsewhereTakesTheFocusAway) {
  Click({0, -100});
  EXPECT_EQ(Focused(), "e");
  TakeClicks();
  Click({0, 300});
  EXPECT_EQ(Focused(), "none");
  Tap(Key::Space);
  EXPECT_EQ(TakeClicks(), Names{});
}

TEST_F(FocusTest, TheFocusIsLostWhenItsButtonIsDisabledDestroyedOrNoLongerInteractable) {
  Walk({Key::Tab});
  buttons_[0]->SetEnabled(false);
  EXPECT_EQ(Focused(), "none");
  // Enabling the button again does not give the focus back.
  buttons_[0]->SetEnabled(true);
  EXPECT_EQ(Focused(), "none");

  Walk({Key::Tab});
  EXPECT_EQ(Focused(), "a");
  canvas_.GetEntity().AddComponent<CanvasGroup>().interactable = false;
  Step();
  EXPECT_EQ(Focused(), "none");
  Tap(Key::Enter);
  EXPECT_EQ(TakeClicks(), Names{});
  // The group has to go, or its buttons would stay out of reach of the walk below.
  world().DestroyImmediate(*canvas_.GetEntity().GetComponent<CanvasGroup>());

  Walk({Key::Tab, Key::Tab});
  EXPECT_EQ(Focused(), "c");
  world().DestroyImmediate(buttons_[2]->GetEntity());
  EXPECT_EQ(Focused(), "none");
  EXPECT_EQ(Walk({Key::Tab}), "a");
}

TEST_F(FocusTest, NavigationStaysOnTheTopCanvas) {
  Canvas& dialog = MakeCanvas(10);
  MakeButton(dialog.GetEntity(), "yes", {-100, 0});
  MakeButton(dialog.GetEntity(), "no", {100, 0});
  Step();
  // "d" and "e" lie below the dialog's buttons but on the lower canvas, so Down stays on "yes".
  EXPECT_EQ(Walk({Key::Tab, Key::Tab, Key::Tab, Key::DownArrow}), "yes no yes yes");
  world().DestroyImmediate(dialog.GetEntity());
  EXPECT_EQ(Walk({Key::Tab}), "a");
}

}  // namespace
}  // namespace Engine::Testing
