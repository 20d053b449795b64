/*
 * Builds the component's actions from its asset once and registers them with the world's
 * InputSystem while enabled. Either a lookup or enabling may trigger the build, so code can fetch
 * an action before the component is live.
 */
#include "engine/input/player_input.h"

#include "engine/core/errors.h"
#include "engine/core/reflect.h"
#include "engine/input/input_system.h"

namespace Engine {

InputAction& PlayerInput::GetAction(std::string_view name) {
  BuildActions();
  for (const auto& action : actions_)
    if (action->GetName() == name) return *action;
  throw AuthoringError("no input action named '" + std::string(name) + "' in " + actions.Require().GetPath());
}

void PlayerInput::BuildActions() {
  if (built_) return;
  const InputActionAsset& asset = actions.Require();
  for (const InputActionDefinition& definition : asset.actions)
    actions_.push_back(std::make_unique<InputAction>(definition.name, definition.bindings, this));
  // Set last, so a missing asset that throws above leaves the build to be tried again on the next
  // call.
  built_ = true;
}

void PlayerInput::OnEnable() {
  BuildActions();
  auto& system = GetWorld().GetService<InputSystem>();
  for (const auto& action : actions_) system.AddAction(*action);
  listening_ = true;
}

// Destroying a live component calls OnDisable first, so the system holds no action of ours now.
PlayerInput::~PlayerInput() { assert(!listening_); }

void PlayerInput::OnDisable() {
  // Nothing was registered if OnEnable threw before finishing, for example in BuildActions.
  if (!listening_) return;
  auto& system = GetWorld().GetService<InputSystem>();
  for (const auto& action : actions_) {
    system.RemoveAction(*action);
    action->Reset();
  }
  listening_ = false;
}

}  // namespace Engine

ENGINE_REFLECT(Engine::PlayerInput, Engine::Component) { type.Field("actions", &Engine::PlayerInput::actions); }
