/*
 * Drives a press trigger, a hand that follows the pointer, a button's animator and a platform
 * image, then reads back what they changed. A pointer test gives its input, calls Step so that the
 * widgets see it, and only then checks. The follower and the platform image are added to an
 * inactive entity, filled in and activated last, because waking already uses their fields.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/UI/ButtonAnimator.h"
#include "game/UI/Components/PlatformBasedImage.h"
#include "game/UI/OnPointerDownTrigger.h"
#include "game/UI/UIPointerFollower.h"
#include "tests/game/UI/ui_fixture.h"

namespace Tarnwick::UI::Testing {
namespace {

// Two idle frames must leave the count at 0, and neither the ten held frames nor the second click
// may add to the single call from the first press.
TEST_F(UiFixture, OnPointerDownTriggerFiresOnceForTheFirstPressHoweverLongItIsHeld) {
  auto& trigger = world().CreateEntity("Trigger").AddComponent<OnPointerDownTrigger>();
  int fired = 0;
  trigger.OnPointerDown.AddListener([&] { ++fired; });
  Step(2);
  EXPECT_EQ(fired, 0);
  input.Press();
  Step(10);
  input.Release();
  Step();
  Click({10, 10});
  EXPECT_EQ(fired, 1);
}

struct FollowerFixture : UiFixture {
  UIPointerFollower* follower = nullptr;
  Engine::Entity* hand = nullptr;
  Engine::Entity* open = nullptr;
  Engine::Entity* closed = nullptr;

  void SetUp() override {
    UiFixture::SetUp();
    hand = &Element("Hand");
    // Counted from the canvas centre: 1920 / 2 - 600 = 360.
    hand->GetComponent<Engine::RectTransform>()->anchoredPosition = {0, -600};  // y 360 on screen
    open = &Element("Open", hand);
    closed = &Element("Closed", hand);
    // Made inactive, so that it wakes (and hides the hand) once its fields are set.
    Engine::Entity& entity = world().CreateEntity("Follower");
    entity.SetActive(false);
    follower = &entity.AddComponent<UIPointerFollower>();
    follower->rendererTransform = hand->GetTransform();
    follower->handOpenSprite = open;
    follower->handClosedSprite = closed;
  }
  // Call it once the test has set its own follower fields: activation wakes the follower, and the
  // step gives it a first frame before any input.
  void Start() {
    follower->GetEntity().SetActive(true);
    Step();
  }
};

TEST_F(FollowerFixture, APressWithinOneFrameShowsTheOpenHandAtThePointerAndHidesItLater) {
  Start();
  EXPECT_FALSE(hand->IsActiveSelf());
  EXPECT_FLOAT_EQ(follower->originalY, 360);
  input.MovePointer({300, 700});
  // Both changes reach the follower in one frame, so the hand must appear although held is false
  // again when the frame ends.
  input.Press();
  input.Release();
  Step();
  EXPECT_TRUE(hand->IsActiveSelf());
  EXPECT_FALSE(follower->held);
  EXPECT_TRUE(open->IsActiveSelf());
  EXPECT_FALSE(closed->IsActiveSelf());
  EXPECT_FLOAT_EQ(hand->GetTransform().GetPosition().x, 300);
  EXPECT_FLOAT_EQ(hand->GetTransform().GetPosition().y, 700);
  Step(59);  // just under a second after the release
  EXPECT_TRUE(hand->IsActiveSelf());
  Step(3);
  EXPECT_FALSE(hand->IsActiveSelf());
}

TEST_F(FollowerFixture, WhileHeldTheHandIsClosedAndTravelsMoveFactorTimesThePointer) {
  follower->damping = 0;  // the shortest smoothing: the hand lands within a hundredth of its target
  Start();
  input.MovePointer({500, 900});
  input.Press();
  Step();
  EXPECT_TRUE(follower->held);
  EXPECT_TRUE(closed->IsActiveSelf());
  EXPECT_FALSE(open->IsActiveSelf());
  // The pointer moves by (10, 5) from the press at (500, 900). With a factor of 10 the hand goes
  // to 500 + 10 * 10 = 600 and 900 + 5 * 10 = 950.
  input.MovePointer({510, 905});
  Step();
  EXPECT_NEAR(hand->GetTransform().GetPosition().x, 600, 0.01f);
  EXPECT_NEAR(hand->GetTransform().GetPosition().y, 950, 0.01f);
}

TEST_F(FollowerFixture, WithoutHidingOnReleaseTheHandKeepsFollowingAndNeverHides) {
  follower->hideOnRelease = false;
  follower->fixedVerticality = true;
  follower->damping = 0;
  Start();
  Click({400, 800});
  // The button is already up, yet 20 pixels to the right still carry the hand to 400 + 20 * 10 =
  // 600. The 120 frames outlast the one-second delay after which a hiding hand would be gone.
  input.MovePointer({420, 100});
  Step(120);
  EXPECT_TRUE(hand->IsActiveSelf());
  EXPECT_NEAR(hand->GetTransform().GetPosition().x, 600, 0.01f);
  EXPECT_NEAR(hand->GetTransform().GetPosition().y, 360, 0.01f);  // its first height
}

TEST_F(UiFixture, AButtonAnimatorSetsItsParametersFromThePointerAndTheButton) {
  Engine::Entity& entity = Element("Button");
  entity.AddComponent<Engine::Image>();
  auto& button = entity.AddComponent<Engine::Button>();
  auto& animator = entity.AddComponent<Engine::Animator>();
  animator.SetController(world().Assets().Load<Engine::AnimatorController>("data/ui/button_controller.asset.json"));
  entity.AddComponent<ButtonAnimator>();
  Step();
  // The middle of the 1080 x 1920 screen, where the button lies; {10, 10} further down is outside
  // it.
  input.MovePointer({540, 960});
  Step();
  EXPECT_TRUE(animator.GetBool("Hover"));
  input.Press();
  Step();
  EXPECT_TRUE(animator.GetBool("Pressed"));
  input.Release();
  Step();
  EXPECT_FALSE(animator.GetBool("Pressed"));
  input.MovePointer({10, 10});
  Step();
  EXPECT_FALSE(animator.GetBool("Hover"));
  EXPECT_FALSE(animator.GetBool("Disabled"));
  button.interactable = false;
  Step();
  EXPECT_TRUE(animator.GetBool("Disabled"));
}

TEST_F(UiFixture, APlatformBasedImageShowsTheDefaultSpriteHere) {
  Engine::Entity& entity = Element("Badge");
  entity.SetActive(false);
  auto& image = entity.AddComponent<Engine::Image>();
  auto& badge = entity.AddComponent<Components::PlatformBasedImage>();
  // Three separate sprites, so that comparing addresses tells which one was chosen.
  auto& fallback = world().Assets().Create<Engine::Sprite>();
  auto& android = world().Assets().Create<Engine::Sprite>();
  auto& ios = world().Assets().Create<Engine::Sprite>();
  badge.defaultImage = &fallback;
  badge.androidImage = &android;
  badge.iosImage = &ios;
  entity.SetActive(true);
  // No Step comes before this check: activation itself must pick the sprite.
  EXPECT_EQ(image.sprite.Get(), &fallback);
  badge.TestAndroid();
  EXPECT_EQ(image.sprite.Get(), &android);
  badge.TestiOs();
  EXPECT_EQ(image.sprite.Get(), &ios);
}

}  // namespace
}  // namespace Tarnwick::UI::Testing
