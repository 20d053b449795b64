// The feedback player and the button that plays it: each step in order, the delay holding the
// rest, a punch that always returns to the rest scale, and the haptic on a virtual controller.

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/base/log.h"
#include "engine/platform/haptics.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/UI/FeedbackPlayer.h"
#include "game/UI/MMFeedbacksButton.h"
#include "tests/engine/platform/virtual_pad.h"
#include "tests/game/UI/ui_fixture.h"

namespace Tarnwick::UI::Testing {
namespace {

using Kind = FeedbackStepKind;

struct FeedbackPlayerTest : UiFixture {
  Engine::LogCapture log;
  Engine::Entity* entity = nullptr;
  FeedbackPlayer* player = nullptr;
  Engine::Animator* animator = nullptr;

  void SetUp() override {
    // The base setup has to come first, since Element and world() below work on what it prepares.
    UiFixture::SetUp();
    entity = &Element("Feedback Button");
    entity->AddComponent<Engine::Image>();
    entity->AddComponent<Engine::Button>();
    animator = &entity->AddComponent<Engine::Animator>();
    animator->SetController(world().Assets().Load<Engine::AnimatorController>("data/ui/button_controller.asset.json"));
    player = &entity->AddComponent<FeedbackPlayer>();
    entity->AddComponent<MMFeedbacksButton>();
    Step();
  }
  // Reads x alone, which stands for the whole scale in these tests.
  float Scale() const { return entity->GetTransform().GetLocalScale().x; }
};

TEST_F(FeedbackPlayerTest, AClickPlaysEveryStepInOrderWithTheDelayHoldingTheRest) {
  Engine::Testing::VirtualPad pad;
  ASSERT_TRUE(pad.IsOpen());
  // The punch does not hold up the steps after it; only the delay does. Bool, haptic and sound are
  // thus spread over the 0.2 s in which the punch is still running. The designated initializers
  // must keep the order in which the step's fields are declared.
  player->steps = {
      {.kind = Kind::ScalePunch, .duration = 0.2f, .strength = 0.5f},
      {.kind = Kind::AnimatorParameter,
       .animator = animator,
       .parameter = "Pressed",
       .parameterKind = FeedbackParameterKind::Bool},
      {.kind = Kind::Delay, .duration = 0.1f},
      {.kind = Kind::Haptic},
      {.kind = Kind::Sound, .sound = "click"},
  };
  Click({540, 960});  // the click lands on the release, one frame in
  EXPECT_TRUE(animator->GetBool("Pressed")) << "the step before the delay ran on the click";
  EXPECT_EQ(pad.Rumbles(), 0) << "the haptic waits for the delay";
  EXPECT_TRUE(player->IsPlaying());
  Step(7);  // just past the 0.1 s delay
  EXPECT_EQ(pad.Rumbles(), 1);
  // The delay of 0.1 s ends at the middle of the 0.2 s punch, where the scale is 1 + 0.5 = 1.5.
  // The tolerance allows for a frame that does not fall exactly on the peak.
  EXPECT_NEAR(Scale(), 1.5f, 0.02f) << "the punch peaks half-way";
  EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning, "no sound output yet; the sound 'click'"));
  // Thirteen frames in all, just past the 0.2 s of the punch, which is the last thing still
  // running.
  Step(6);
  EXPECT_FLOAT_EQ(Scale(), 1);
  EXPECT_FALSE(player->IsPlaying());
}

TEST_F(FeedbackPlayerTest, PlayingAgainMidPunchStartsFromTheRestScale) {
  player->steps = {{.kind = Kind::ScalePunch, .duration = 0.2f, .strength = 0.5f}};
  float largest = 0;
  for (int play = 0; play < 4; ++play) {
    player->Play();
    // Four frames are fewer than the punch needs, so each further Play interrupts the one before
    // while the entity is still enlarged.
    for (int frame = 0; frame < 4; ++frame) {
      Step();
      largest = std::max(largest, Scale());
    }
  }
  Step(13);
  // Shows that the punches really took place; without it the upper limit below would also hold for
  // a scale that never moved.
  EXPECT_GT(largest, 1.3f);
  // Taking the enlarged scale as the new rest scale would let each replay climb higher, past 1 +
  // 0.5.
  EXPECT_LE(largest, 1.5f + 1e-4f) << "punches never stack";
  EXPECT_FLOAT_EQ(Scale(), 1);
  EXPECT_FALSE(player->IsPlaying());
}

TEST_F(FeedbackPlayerTest, AHapticStepIsDroppedWhileHapticsAreOff) {
  Engine::Testing::VirtualPad pad;
  ASSERT_TRUE(pad.IsOpen());
  player->steps = {{.kind = Kind::Haptic}};
  Engine::Haptics::SetEnabled(false);
  // Play runs the first step at once, without a Step. The haptic is dropped and not saved up, so
  // switching haptics back on produces no late rumble.
  player->Play();
  Engine::Haptics::SetEnabled(true);
  EXPECT_EQ(pad.Rumbles(), 0);
  player->Play();
  EXPECT_EQ(pad.Rumbles(), 1);
}

TEST_F(FeedbackPlayerTest, AnAnimatorStepWithoutAnAnimatorIsTheNullReferenceErrorAndStopsThePlay) {
  Engine::Testing::VirtualPad pad;
  ASSERT_TRUE(pad.IsOpen());
  // The first step has no animator and fails, so the haptic behind it must never be reached.
  player->steps = {{.kind = Kind::AnimatorParameter, .parameter = "Pressed"}, {.kind = Kind::Haptic}};
  Click({540, 960});
  EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "animator"));
  EXPECT_EQ(pad.Rumbles(), 0);
  // A failed play must also end, or the player would go on reporting that it is playing.
  EXPECT_FALSE(player->IsPlaying());
}

}  // namespace
}  // namespace Tarnwick::UI::Testing
