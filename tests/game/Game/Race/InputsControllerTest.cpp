// The hold-to-run input: the "Run" action of the entity's PlayerInput, relayed as Running and
// Stopped, which the level data wires to the runner's SpeedController.

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/input/programmatic_input_source.h"
#include "game/Game/Race/InputsController.h"
#include "game/Game/Race/SpeedController.h"
#include "tests/support/scene_test_context.h"

namespace {

constexpr double kStep = 1.0 / 64;

class InputsControllerTest : public Engine::Testing::SceneTestContext {
 protected:
  InputsControllerTest() {
    Engine::Time::SetFixedDeltaTime(static_cast<float>(kStep));
    WriteFile("input/run.asset.json", R"({ "type": "InputActionAsset", "fields": { "actions": [
      { "name": "Jump", "bindings": [ { "device": "keyboard", "control": "j" } ] },
      { "name": "Run", "bindings": [ { "device": "pointer", "control": "press" } ] } ] } })");
  }

  /// The player's runner: input wired to a SpeedController with mirrored linear ramps.
  void LoadPlayer() {
    WriteFile("scenes/player.scene.json", R"({ "scene": "player", "entities": [ { "id": "player", "components": [
      { "type": "PlayerInput", "fields": { "actions": "input/run.asset.json" } },
      { "type": "InputsController", "fields": {
          "Running": [ { "target": "player#SpeedController", "method": "Run" } ],
          "Stopped": [ { "target": "player#SpeedController", "method": "Stop" } ] } },
      { "type": "SpeedController", "fields": {
          "accelerationCurve": { "keys": [[0, 0, 1, 1], [1, 1, 1, 1]] },
          "decelerationCurve": { "keys": [[0, 1, -1, -1], [1, 0, -1, -1]] } } } ] } ] })");
    Load("player");
    input_ = world().FindObjectOfType<InputsController>();
    speed_ = world().FindObjectOfType<SpeedController>();
    input_->Running.AddListener([this] { ++running_; });
    input_->Stopped.AddListener([this] { ++stopped_; });
    source_ = &world().GetService<Engine::InputSystem>().AddSource(std::make_unique<Engine::ProgrammaticInputSource>());
    Step(1, kStep);
  }

  /// Steps one frame and returns {Running, Stopped} raised in it.
  std::pair<int, int> Frame() {
    running_ = stopped_ = 0;
    Step(1, kStep);
    return {running_, stopped_};
  }

  InputsController* input_ = nullptr;
  SpeedController* speed_ = nullptr;
  Engine::ProgrammaticInputSource* source_ = nullptr;
  int running_ = 0, stopped_ = 0;
};

TEST_F(InputsControllerTest, APressRunsTheRunnerFromPhaseZeroAndTheReleaseBrakesIt) {
  LoadPlayer();
  source_->Press();
  // Started and performed both raise Running; the speed controller takes the first and ignores
  // the second. The press is heard after this frame's fixed step, so the ramp starts with the next.
  EXPECT_EQ(Frame(), std::make_pair(2, 0));
  EXPECT_EQ(speed_->Coefficient(), 0);
  EXPECT_EQ(Frame(), std::make_pair(0, 0));
  EXPECT_NEAR(speed_->Coefficient(), 1 / 320.0f, 1e-7f);
  Step(79, kStep);
  EXPECT_NEAR(speed_->Coefficient(), 0.25f, 1e-6f);

  source_->Release();
  EXPECT_EQ(Frame(), std::make_pair(0, 1));
  EXPECT_NEAR(speed_->Coefficient(), 81 / 320.0f, 1e-6f);
  // The brake goes on from the coefficient the acceleration had reached, one brake step lower.
  EXPECT_EQ(Frame(), std::make_pair(0, 0));
  EXPECT_NEAR(speed_->Coefficient(), 81 / 320.0f - 1 / 128.0f, 1e-6f);
  Step(32, kStep);
  EXPECT_EQ(speed_->Coefficient(), 0);
}

TEST_F(InputsControllerTest, APressHeldBeforeThePlayerExistedRunsItOnItsFirstFrame) {
  auto& source =
      world().GetService<Engine::InputSystem>().AddSource(std::make_unique<Engine::ProgrammaticInputSource>());
  source.Press();
  Step(1, kStep);  // the press is held before the level is there, as through a loading screen
  LoadPlayer();
  EXPECT_EQ(running_, 1) << "raised once, by its Start";
  EXPECT_EQ(Frame(), std::make_pair(0, 0));
  EXPECT_GT(speed_->Coefficient(), 0);
  source.Release();
  EXPECT_EQ(Frame(), std::make_pair(0, 1));
}

TEST_F(InputsControllerTest, ItHearsTheActionExactlyWhileEnabled) {
  LoadPlayer();
  input_->SetEnabled(false);
  source_->Press();
  EXPECT_EQ(Frame(), std::make_pair(0, 0));
  source_->Release();
  EXPECT_EQ(Frame(), std::make_pair(0, 0));
  EXPECT_EQ(speed_->Coefficient(), 0);

  // Enabled again (twice over), it holds one set of subscriptions, not one per enabling.
  input_->SetEnabled(true);
  input_->SetEnabled(false);
  input_->SetEnabled(true);
  source_->Press();
  EXPECT_EQ(Frame(), std::make_pair(2, 0));
  source_->Release();
  EXPECT_EQ(Frame(), std::make_pair(0, 1));
  // Another action of the same set is not heard.
  source_->PressKey(Engine::Key::J);
  EXPECT_EQ(Frame(), std::make_pair(0, 0));
}

TEST_F(InputsControllerTest, WithoutAPlayerInputEnablingIsAnAuthoringErrorNamingTheField) {
  WriteFile("scenes/bare.scene.json", R"({ "scene": "bare", "entities": [
    { "id": "player", "components": [ { "type": "InputsController" } ] } ] })");
  Load("bare");
  EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "InputsController on"));
  EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "'playerInput'"));
  // Disabling it finds nothing to unsubscribe and reports nothing more.
  const size_t errors = log_.Count(Engine::LogLevel::Error);
  world().FindObjectOfType<InputsController>()->SetEnabled(false);
  Step(2, kStep);
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), errors);
}

}  // namespace
