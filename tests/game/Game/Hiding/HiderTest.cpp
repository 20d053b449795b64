// The body's slides between the runner's lane and the hiding lane: they wait for the 0.25 speed
// threshold, take `duration` with the glance towards the target for the first tenth, a hold, and
// the turn back in the last tenth, and a slide cut short by the opposite one leaves nothing of the
// first behind. The runner is stopped and started through its real SpeedController on the
// fixed-step clock, and the hiding controller's events reach the Hider through level-data wiring.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/entity.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_manager.h"
#include "game/Game/Hiding/Hider.h"
#include "game/Game/Hiding/HidingController.h"
#include "game/Game/Race/SpeedController.h"
#include "tests/support/scene_test_context.h"

namespace {

// Frames and fixed steps of 1/64 s: one fixed step per frame, and ramp values that are exact, so
// that the 0.25 threshold is met exactly rather than nearly.
constexpr double kFrame = 1.0 / 64;
constexpr float kHiddenX = 3;  // the hiding-lane marker, to the runner's right

class HiderTest : public Engine::Testing::SceneTestContext {
 protected:
  HiderTest() { Engine::Time::SetFixedDeltaTime(static_cast<float>(kFrame)); }

  /// Loads a runner level with a wall from the start, and brings it to full speed. `hiderFields`
  /// (each starting with a comma) add to the body's Hider.
  void Begin(const std::string& hiderFields = "") {
    WriteFile("data/anim/runner.asset.json", R"({"type": "AnimatorController", "fields": {"layers": [
      {"name": "Base", "states": [{"name": "Idle"}]}, {"name": "Hiding", "states": [{"name": "Crouch"}]}]}})");
    // One second to full speed and one to a standstill, both linear: the coefficient moves by
    // 1/64 per fixed step.
    WriteFile("scenes/hider.scene.json", R"({ "scene": "hider", "entities": [
      { "id": "runner", "components": [
          { "type": "SpeedController", "fields": {
              "accelerationCurve": { "keys": [[0, 0, 1, 1], [1, 1, 1, 1]] }, "timeToFullSpeed": 1,
              "decelerationCurve": { "keys": [[0, 1, -1, -1], [1, 0, -1, -1]] }, "timeToFullBrake": 1 } },
          { "type": "HidingController", "fields": {
              "mainPathProjection": "main", "hiddenPathProjection": "hidden",
              "OnHide": [ { "target": "body#Hider", "method": "Hide" } ],
              "OnGetOut": [ { "target": "body#Hider", "method": "GetOut" } ] } } ],
        "children": [
          { "id": "main" },
          { "id": "hidden", "transform": { "position": [3, 0, 0] } },
          { "id": "body", "components": [
              { "type": "Hider", "fields": { "hiddenPathProjection": "hidden")" +
                                             hiderFields + R"( } },
              { "type": "Animator", "fields": { "controller": "data/anim/runner.asset.json" } } ] } ] } ] })");
    Load("hider");
    speed_ = world().FindObjectOfType<SpeedController>();
    hiding_ = world().FindObjectOfType<HidingController>();
    hider_ = world().FindObjectOfType<Hider>();
    hider_->IsGoingToHide.AddListener([this] { raised_ += "hide "; });
    hider_->IsGettingOut.AddListener([this] { raised_ += "out "; });
    hiding_->SetBehindWall(true);
    Run();
    Step(70, kFrame);
    EXPECT_EQ(speed_->Coefficient(), 1);
  }

  /// The runner is told to stop, as the input would tell it.
  void Stop() {
    speed_->Stop();
    hiding_->Hide();
  }
  /// The runner is told to run.
  void Run() {
    speed_->Run();
    hiding_->GetOut();
  }

  /// Steps frames until `done` holds after one (at most 200 frames); checks on every frame before
  /// that one with `before`.
  void RunUntil(const std::function<bool()>& done, const std::function<void()>& before) {
    Step(1, kFrame);
    StepUntil(
        [&] {
          if (done()) return true;
          before();
          return false;
        },
        199, kFrame);
  }

  /// Signed yaw of the body in degrees (the runner's root is not turned): 90 looks to the right.
  float Yaw() const {
    const Engine::Vector3 forward = hider_->GetTransform().Forward();
    return std::atan2(forward.x, forward.z) * 180 / 3.14159265f;
  }
  float X() const { return hider_->GetTransform().GetLocalPosition().x; }

  /// Checks a slide that started in the frame just stepped, frame by frame until after its end:
  /// the position moves from `fromX` to `toX` at the Hider's easing over its `duration`; the body
  /// turns from `fromYaw` to `lookYaw` over the first tenth of it, holds until the last tenth and
  /// turns back to 0 by the end. A turn of 180 degrees is not checked half-way, its direction
  /// being either.
  void ExpectSlide(float fromX, float toX, float fromYaw, float lookYaw) {
    const float duration = hider_->duration;
    const float turn = 0.1f * duration;
    const bool halfTurn = std::abs(lookYaw - fromYaw) > 179;
    const int frames = static_cast<int>(std::lround(duration * 64)) + 6;
    for (int n = 0; n <= frames; ++n) {
      if (n > 0) Step(1, kFrame);
      const float s = std::min(n / 64.0f, duration);
      SCOPED_TRACE("at " + std::to_string(s) + " s");
      EXPECT_NEAR(X(), fromX + (toX - fromX) * Engine::EvaluateEase(hider_->easing, s / duration), 1e-4f);
      if (s < turn) {
        if (!halfTurn) {
          EXPECT_NEAR(Yaw(), fromYaw + (lookYaw - fromYaw) * s / turn, 0.05f);
        }
      } else if (s <= duration - turn) {
        EXPECT_NEAR(Yaw(), lookYaw, 0.05f);
      } else {
        EXPECT_NEAR(Yaw(), lookYaw * (1 - (s - (duration - turn)) / turn), 0.05f);
      }
    }
  }

  // Every scene here is complete: nothing of it may end in the engine's error log.
  void TearDown() override { EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0u); }

  SpeedController* speed_ = nullptr;
  HidingController* hiding_ = nullptr;
  Hider* hider_ = nullptr;
  std::string raised_;
};

TEST_F(HiderTest, SlidesBehindTheWallOnlyAtOrBelowAQuarterOfFullSpeedAndBackOnlyAboveIt) {
  Begin();
  Stop();
  EXPECT_TRUE(hider_->shouldHide) << "the hiding controller's OnHide reaches the body";
  RunUntil([&] { return hider_->hidden; },
           [&] {
             EXPECT_GT(speed_->Coefficient(), 0.25f);
             EXPECT_EQ(X(), 0) << "no slide while faster than 0.25";
           });
  EXPECT_EQ(speed_->Coefficient(), 0.25f) << "the slide starts at the first frame at or below 0.25";
  EXPECT_EQ(raised_, "hide ");

  // Standing still behind the wall, then told to run: the body stays hidden until the runner is
  // faster than 0.25 again.
  Step(80, kFrame);
  ASSERT_EQ(speed_->Coefficient(), 0);
  EXPECT_NEAR(X(), kHiddenX, 1e-5f);
  Run();
  EXPECT_FALSE(hider_->shouldHide);
  RunUntil([&] { return !hider_->hidden; },
           [&] {
             EXPECT_LE(speed_->Coefficient(), 0.25f);
             EXPECT_NEAR(X(), kHiddenX, 1e-5f) << "still hidden while at or below 0.25";
           });
  EXPECT_EQ(speed_->Coefficient(), 17 / 64.0f) << "the way out starts at the first frame above 0.25";
  EXPECT_EQ(raised_, "hide out ");
}

TEST_F(HiderTest, EachSlideGlancesAtItsTargetForATenthHoldsAndFacesForwardInTheLastTenth) {
  Begin();
  Stop();
  RunUntil([&] { return hider_->hidden; }, [] {});
  // The hiding lane is to the right of the body's start: a glance of 90 degrees.
  ExpectSlide(0, kHiddenX, 0, 90);
  EXPECT_EQ(hider_->GetTransform().GetLocalPosition(), (Engine::Vector3{kHiddenX, 0, 0}));

  Run();
  RunUntil([&] { return !hider_->hidden; }, [] {});
  // Back towards the runner's root, to the body's left.
  ExpectSlide(kHiddenX, 0, 0, -90);
  EXPECT_EQ(hider_->GetTransform().GetLocalPosition(), Engine::Vector3::Zero());
  EXPECT_EQ(hider_->GetTransform().GetLocalRotation(), Engine::Quaternion::Identity());
  EXPECT_EQ(raised_, "hide out ");
}

TEST_F(HiderTest, TheSlidesLengthAndEasingComeFromTheLevelData) {
  // Ease 5 is OutQuad.
  Begin(R"(, "duration": 2, "easing": 5)");
  ASSERT_EQ(hider_->easing, Engine::Ease::OutQuad);
  Stop();
  RunUntil([&] { return hider_->hidden; }, [] {});
  // The glance and the turn back take a tenth of the two seconds each.
  ExpectSlide(0, kHiddenX, 0, 90);
  EXPECT_EQ(hider_->GetTransform().GetLocalPosition(), (Engine::Vector3{kHiddenX, 0, 0}));
  EXPECT_EQ(hider_->GetTransform().GetLocalRotation(), Engine::Quaternion::Identity());
}

TEST_F(HiderTest, AWayOutCutsTheSlideBehindTheWallShortWhereItStands) {
  Begin();
  auto& tweens = world().GetService<Engine::TweenManager>();
  Stop();
  RunUntil([&] { return hider_->hidden; }, [] {});
  // A standstill 16 frames later; told to run at once, the runner passes 0.25 after 17 more, in
  // the middle of the slide.
  Step(16, kFrame);
  Run();
  RunUntil([&] { return !hider_->hidden; }, [] {});
  EXPECT_EQ(raised_, "hide out ");
  EXPECT_EQ(tweens.RunningCount(), 2u) << "only the new slide's position tween and glance run";
  // The slide behind the wall last moved the body at 32/64 s, and is not completed on the way:
  // the way out starts from there, glancing back from the hold's 90 degrees.
  ExpectSlide(kHiddenX * 0.5f, 0, 90, -90);
  EXPECT_EQ(hider_->GetTransform().GetLocalRotation(), Engine::Quaternion::Identity());
  EXPECT_EQ(tweens.RunningCount(), 0u);
}

}  // namespace
