#include "game/Game/Race/InputsController.h"

#include <utility>

#include "engine/core/entity.h"
#include "engine/core/reflect.h"

namespace {

constexpr const char* kRunAction = "Run";

}  // namespace

void InputsController::OnRun(const Engine::InputActionContext&) { Running.Raise(); }

void InputsController::OnStop(const Engine::InputActionContext&) { Stopped.Raise(); }

void InputsController::Awake() { playerInput = GetEntity().GetComponent<Engine::PlayerInput>(); }

void InputsController::OnEnable() {
  // Each listener looks the action up again (a search by name among a few actions), so no
  // pointer into the PlayerInput's action set is kept between calls.
  started_ = playerInput->GetAction(kRunAction).started.AddListener([this](const auto& c) { OnRun(c); }, this);
  performed_ = playerInput->GetAction(kRunAction).performed.AddListener([this](const auto& c) { OnRun(c); }, this);
  cancelled_ = playerInput->GetAction(kRunAction).cancelled.AddListener([this](const auto& c) { OnStop(c); }, this);
}

void InputsController::Start() {
  if (playerInput->GetAction(kRunAction).IsPressed()) Running.Raise();
}

void InputsController::OnDisable() {
  // Nothing to remove when OnEnable could not add its listeners, or when the PlayerInput (and with it
  // its actions) is gone already.
  Engine::PlayerInput* input = playerInput.Get();
  if (!input || started_ == 0) return;
  input->GetAction(kRunAction).started.RemoveListener(std::exchange(started_, 0));
  input->GetAction(kRunAction).performed.RemoveListener(std::exchange(performed_, 0));
  input->GetAction(kRunAction).cancelled.RemoveListener(std::exchange(cancelled_, 0));
}

ENGINE_REFLECT(InputsController, Engine::Component) {
  type.Field("Running", &InputsController::Running);
  type.Field("Stopped", &InputsController::Stopped);
  type.Field("playerInput", &InputsController::playerInput);
}
