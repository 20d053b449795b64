/*
 * Connects an overlay to its Animator: Awake finds and checks it, and TriggerSceneLoaded later
 * sets the trigger that ends the wait.
 */
#include "game/SceneManager/Transitions/Transition.h"

#include "engine/base/log.h"
#include "engine/core/entity.h"
#include "engine/core/errors.h"
#include "engine/core/reflect.h"

namespace Tarnwick::SceneManager::Transitions {

void Transition::Awake() {
  animator_ = GetEntity().GetComponent<Engine::Animator>();
  if (!animator_) throw Engine::AuthoringError("a Transition needs an Animator on its entity");
  // A missing trigger is only logged and the overlay stays in use, whereas a missing animator
  // throws.
  if (!animator_->HasParameter(sceneLoadedTriggerName))
    Engine::Log::Error("Trigger '" + sceneLoadedTriggerName + "' doesn't exist.", GetEntity().GetName());
}

void Transition::TriggerSceneLoaded() {
  // Checked again because the reference can have become empty since Awake.
  if (!animator_) throw Engine::AuthoringError("a Transition needs an Animator on its entity");
  animator_->SetTrigger(sceneLoadedTriggerName);
}

float Transition::Duration() const {
  const Engine::Animator* animator = animator_.Get();
  // Read from the current state, so the result changes as the machine moves on.
  return animator ? animator->GetCurrentStateInfo(0).length : 0.0f;
}

ENGINE_REFLECT(Tarnwick::SceneManager::Transitions::Transition, Engine::Component) {
  type.Field("sceneLoadedTriggerName", &Transition::sceneLoadedTriggerName);
  type.Method("TriggerSceneLoaded", &Transition::TriggerSceneLoaded);
}

}  // namespace Tarnwick::SceneManager::Transitions
