#include "game/Game/Race/InputsController.h"

#include <utility>

#include "engine/core/entity.h"
#include "engine/core/reflect.h"

namespace {

constexpr const char* kRunAction = "Run";

}  // namespace

void InputsController::OnRun(const Engine::InputActionContext&) { Running.Invoke(); }

void InputsController::OnStop(const Engine::InputActionContext&) { Stopped.Invoke(); }

void InputsController::Awake() { playerInput = GetEntity().GetComponent<Engine::PlayerInput>(); }

void InputsController::OnEnable() {
  // Each subscription looks the action up again (a search by name among a few actions), so no
  // pointer into the PlayerInput's action set is kept between calls.
  _started = playerInput->GetAction(kRunAction).started.Subscribe([this](const auto& c) { OnRun(c); });
  _performed = playerInput->GetAction(kRunAction).performed.Subscribe([this](const auto& c) { OnRun(c); });
  _cancelled = playerInput->GetAction(kRunAction).cancelled.Subscribe([this](const auto& c) { OnStop(c); });
}

void InputsController::OnDisable() {
  // Nothing to remove when OnEnable could not subscribe, or when the PlayerInput (and with it
  // its actions) is gone already.
  Engine::PlayerInput* input = playerInput.Get();
  if (!input || _started == 0) return;
  input->GetAction(kRunAction).started.Unsubscribe(std::exchange(_started, 0));
  input->GetAction(kRunAction).performed.Unsubscribe(std::exchange(_performed, 0));
  input->GetAction(kRunAction).cancelled.Unsubscribe(std::exchange(_cancelled, 0));
}

ENGINE_REFLECT(InputsController, Engine::Component) {
  type.Field("Running", &InputsController::Running);
  type.Field("Stopped", &InputsController::Stopped);
  type.Field("playerInput", &InputsController::playerInput);
}
