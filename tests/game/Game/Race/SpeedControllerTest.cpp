// The speed ramps on the fixed-step clock and their hand-over: with mirrored linear curves the
// coefficient continues without a jump, and exactly one of Running and Stopped is raised at
// every fixed step. Fixed steps of 1/64 s keep the clock's values exact.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "game/Game/Race/SpeedController.h"
#include "tests/support/scene_test_context.h"

namespace {

constexpr double kStep = 1.0 / 64;

class SpeedControllerTest : public Engine::Testing::SceneTestContext {
 protected:
  struct Raised {
    bool running;
    float coefficient;  // Running's argument; 0 for Stopped
    float seenDuringEvent;
  };

  SpeedControllerTest() {
    Engine::Time::SetFixedDeltaTime(static_cast<float>(kStep));
    // Durations are left at their defaults: 5 s to full speed, 2 s to a standstill.
    WriteFile("scenes/speed.scene.json", R"({ "scene": "speed", "entities": [ { "id": "runner", "components": [
      { "type": "SpeedController", "fields": {
          "accelerationCurve": { "keys": [[0, 0, 1, 1], [1, 1, 1, 1]] },
          "decelerationCurve": { "keys": [[0, 1, -1, -1], [1, 0, -1, -1]] } } } ] } ] })");
    Load("speed");
    speed_ = world().FindObjectOfType<SpeedController>();
    speed_->Running.AddListener([this](float c) { raised_.push_back({true, c, speed_->Coefficient()}); });
    speed_->Stopped.AddListener([this] { raised_.push_back({false, 0, speed_->Coefficient()}); });
    // The first frame's fixed step comes before Start; from the next one the controller steps.
    Step(1, kStep);
  }

  /// One fixed step, checking what every step must do: raise exactly one event, Running only
  /// with a coefficient above 0, and store the coefficient only after raising it.
  void FixedStep() {
    const float before = speed_->Coefficient();
    raised_.clear();
    Step(1, kStep);
    ASSERT_EQ(raised_.size(), 1u);
    const Raised& r = raised_.front();
    EXPECT_EQ(r.seenDuringEvent, before);
    if (r.running) {
      EXPECT_GT(r.coefficient, 0);
      EXPECT_EQ(speed_->Coefficient(), r.coefficient);
    } else {
      EXPECT_LE(speed_->Coefficient(), 0);
    }
  }

  SpeedController* speed_ = nullptr;
  std::vector<Raised> raised_;
};

struct Phase {
  std::string orders;   // given between frames before the steps: 'R' Run, 'S' Stop, in order
  int steps;            // fixed steps of 1/64 s
  float coefficient;    // after the last step
  bool steady = false;  // every step of the phase raised the same value
};

struct RampCase {
  const char* name;
  std::vector<Phase> phases;
};

TEST_F(SpeedControllerTest, RampsAndHandOverFollowTheFixedStepClock) {
  // 320 steps make the 5 s acceleration, 128 the 2 s brake.
  const RampCase cases[] = {
      {"a fresh controller is fully braked and raises Stopped at every step", {{"", 3, 0, true}}},
      {"at full speed a stop brakes over the whole timeToFullBrake, ending on exactly 0",
       {{"R", 320, 1}, {"S", 1, 1 - 1 / 128.0f}, {"", 126, 1 / 128.0f}, {"", 1, 0}}},
      {"a stop at phase 0.5 of the acceleration brakes from phase 0.5 and stands still 1 s later",
       {{"R", 160, 0.5f}, {"S", 63, 1 / 128.0f}, {"", 1, 0}}},
      {"after a full brake a run accelerates from phase 0 over the whole timeToFullSpeed",
       {{"R", 320, 1}, {"S", 128, 0}, {"R", 1, 1 / 320.0f}, {"", 319, 1}}},
      {"a stop and a run within one fixed step at full speed restart the acceleration from phase 0",
       {{"R", 320, 1}, {"SR", 1, 1 / 320.0f}}},
      {"a run while running and a stop while braking change nothing, not even the phase",
       {{"R", 80, 0.25f}, {"R", 1, 81 / 320.0f}, {"S", 1, 0.2453125f}, {"S", 1, 0.2375f}}},
      {"once the phase has reached 1 the same value is raised at every step", {{"R", 320, 1}, {"", 80, 1, true}}},
  };
  for (const RampCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Back to a fully braked controller between cases.
    speed_->Stop();
    Step(200, kStep);
    ASSERT_EQ(speed_->Coefficient(), 0);
    for (size_t p = 0; p < c.phases.size(); ++p) {
      const Phase& phase = c.phases[p];
      SCOPED_TRACE("phase " + std::to_string(p + 1));
      for (char order : phase.orders) order == 'R' ? speed_->Run() : speed_->Stop();
      for (int i = 0; i < phase.steps; ++i) {
        FixedStep();
        if (phase.steady) {
          EXPECT_NEAR(speed_->Coefficient(), phase.coefficient, 1e-6f) << "step " << i + 1;
        }
      }
      if (phase.coefficient == 0) {
        EXPECT_EQ(speed_->Coefficient(), 0);
        EXPECT_FALSE(raised_.back().running);
      } else {
        EXPECT_NEAR(speed_->Coefficient(), phase.coefficient, 1e-6f);
      }
    }
  }
}

}  // namespace
