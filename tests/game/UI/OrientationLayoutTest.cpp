/*
 * Checks that an element keeps its authored rectangle on an upright screen and takes its landscape
 * one on a sideways screen. Tests change the size held by the screen service and then step a
 * frame, in which the layout notices the turn. Between turns the layout must leave the rectangle
 * to whatever else moves it.
 */
#include <gtest/gtest.h>

#include "game/UI/OrientationLayout.h"
#include "tests/game/UI/ui_fixture.h"

namespace Tarnwick::UI::Testing {
namespace {

/// A button-sized element at the bottom of an upright screen, moved to the right edge sideways.
struct OrientationFixture : UiFixture {
  Engine::RectTransform* rect = nullptr;

  void SetUp() override {
    UiFixture::SetUp();
    rect = &MakeElement();
  }
  // The element stays inactive until its upright rectangle and the landscape one are both set,
  // because waking already applies the placement that suits the current screen.
  Engine::RectTransform& MakeElement() {
    Engine::Entity& element = Element("Button");
    element.SetActive(false);
    auto& made = *element.GetComponent<Engine::RectTransform>();
    made.anchorMin = made.anchorMax = {0.5f, 0};
    made.pivot = {0.5f, 0};
    made.anchoredPosition = {0, 300};
    made.sizeDelta = {760, 170};
    auto& layout = element.AddComponent<OrientationLayout>();
    layout.landscape = {.anchorMin = {1, 0.5f},
                        .anchorMax = {1, 0.5f},
                        .pivot = {1, 0.5f},
                        .anchoredPosition = {-40, 0},
                        .sizeDelta = {600, 150}};
    element.SetActive(true);
    return made;
  }
  void Turn(int width, int height) {
    world().GetService<Engine::Screen>().width = width;
    world().GetService<Engine::Screen>().height = height;
  }
  void Show(int width, int height) {
    Turn(width, height);
    Step();
  }
  /// The element's rectangle in its canvas (origin at the canvas's centre).
  Engine::Rect Placed() {
    // The rectangle is relative to the pivot, so adding the local position makes it relative to
    // the canvas's centre.
    Engine::Rect r = rect->rect();
    const Engine::Vector3 at = rect->GetTransform().GetLocalPosition();
    return {r.x + at.x, r.y + at.y, r.width, r.height};
  }
};

TEST_F(OrientationFixture, TheAuthoredPlacementHoldsUprightAndTheLandscapeOneSideways) {
  // The canvas is the screen over the scaler's factor: 1080 x 1920 units upright, 1920 x 1080 sideways.
  const Engine::Rect upright{-380, -960 + 300, 760, 170}, sideways{960 - 40 - 600, -75, 600, 150};
  // Upright, the left edge is 0 - 760 / 2 = -380. Sideways, the right edge is 960 - 40 = 920 and
  // the left one 600 less, 320. A square screen counts as upright, with its bottom edge at -720.
  // Turning back and forth shows that neither placement wears off.
  struct Case {
    int width, height;
    Engine::Rect placed;
  } cases[] = {{1080, 1920, upright},
               {1920, 1080, sideways},
               {1440, 1440, {-380, -720 + 300, 760, 170}},
               {1920, 1080, sideways},
               {540, 960, upright}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    Show(c.width, c.height);
    const Engine::Rect placed = Placed();
    EXPECT_NEAR(placed.x, c.placed.x, 0.01f);
    EXPECT_NEAR(placed.y, c.placed.y, 0.01f);
    EXPECT_NEAR(placed.width, c.placed.width, 0.01f);
    EXPECT_NEAR(placed.height, c.placed.height, 0.01f);
  }
}

TEST_F(OrientationFixture, AnElementWokenSidewaysHasItsLandscapeRectangleBeforeAnyFrame) {
  Turn(1920, 1080);
  EXPECT_EQ(MakeElement().rect().Size(), (Engine::Vector2{600, 150}));
}

TEST_F(OrientationFixture, WhatMovesTheElementBetweenTurnsIsLeftAlone) {
  Show(1920, 1080);
  rect->anchoredPosition = {-100, 20};  // a tween's or a follower's move
  Step(3);
  EXPECT_EQ(rect->anchoredPosition, (Engine::Vector2{-100, 20}));
  Show(1080, 1920);
  EXPECT_EQ(rect->anchoredPosition, (Engine::Vector2{0, 300}));
}

}  // namespace
}  // namespace Tarnwick::UI::Testing
