#pragma once
// A loaded scene with a PlayerInput whose "Run" action is bound to the pointer press and the space
// key, a programmatic source to drive it, and a record of every callback of "Run" as
// "started pointer/press", "performed keyboard/space", ...

#include <string>
#include <utility>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/input/player_input.h"
#include "engine/input/programmatic_input_source.h"
#include "tests/support/scene_test_context.h"

namespace Engine::Testing {

class InputTestContext : public SceneTestContext {
 protected:
  InputTestContext() {
    WriteFile("input/run.asset.json", R"({"type": "InputActionAsset", "fields": {"actions": [
      {"name": "Jump", "bindings": [{"device": "keyboard", "control": "j"}]},
      {"name": "Run", "bindings": [{"device": "pointer", "control": "press"},
                                   {"device": "keyboard", "control": "space"}]}]}})");
    WriteFile("scenes/input.scene.json", R"({"scene": "input", "entities": [
      {"id": "player", "components": [{"type": "PlayerInput", "fields": {"actions": "input/run.asset.json"}}]}]})");
    Load("input");
    player_ = world().FindObjectOfType<PlayerInput>();
    source_ = &world().GetService<InputSystem>().AddSource(std::make_unique<ProgrammaticInputSource>());
    Record(player_->GetAction("Run"));
  }

  void Record(InputAction& action) {
    const auto note = [this](const char* phase) {
      return [this, phase](const InputActionContext& c) { calls_.push_back(phase + (" " + ToString(c.control))); };
    };
    action.started.AddListener(note("started"));
    action.performed.AddListener(note("performed"));
    action.cancelled.AddListener(note("cancelled"));
  }
  /// The callbacks recorded since the last call.
  std::vector<std::string> TakeCalls() { return std::exchange(calls_, {}); }

  PlayerInput& player() { return *player_; }
  ProgrammaticInputSource& source() { return *source_; }
  InputSystem& system() { return world().GetService<InputSystem>(); }

 private:
  PlayerInput* player_ = nullptr;
  ProgrammaticInputSource* source_ = nullptr;
  std::vector<std::string> calls_;
};

using Calls = std::vector<std::string>;

}  // namespace Engine::Testing
