/*
 * Translates state entries of an overlay's animator into calls on the transition manager.
 */
#include "game/SceneManager/Transitions/TransitionBehaviourController.h"

#include "engine/core/reflect.h"
#include "game/SceneManager/Transitions/SceneTransitionManager.h"

namespace Tarnwick::SceneManager::Transitions {

void TransitionBehaviourController::OnStateEnter(Engine::Animator& animator, const std::string& stateName, int) {
  SceneTransitionManager* manager = SceneTransitionManager::Instance;
  if (!manager || !manager->IsCurrentOverlay(animator)) return;
  // Names are matched exactly, and other states are ignored. After renaming "Loop" the load would
  // not start; after renaming "Exit" the transition would not end.
  if (stateName == "Loop")
    manager->OnEnterTransitionEnded();
  else if (stateName == "Exit")
    manager->OnExitTransitionEnded();
}

ENGINE_REFLECT(Tarnwick::SceneManager::Transitions::TransitionBehaviourController, Engine::StateMachineBehaviour) {}

}  // namespace Tarnwick::SceneManager::Transitions
