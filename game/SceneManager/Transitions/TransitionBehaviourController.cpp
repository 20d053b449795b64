/*
 * Translates animator state entries into calls on the transition manager, looked up through the
 * animator's world on each entry, so the behaviour holds no state of its own.
 */
#include "game/SceneManager/Transitions/TransitionBehaviourController.h"

#include "engine/animation/animator.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "game/CommonTools/Managers.h"
#include "game/SceneManager/Transitions/SceneTransitionManager.h"

namespace Tarnwick::SceneManager::Transitions {

void TransitionBehaviourController::OnStateEnter(Engine::Animator& animator, const std::string& stateName, int) {
  auto* manager = CommonTools::Managers::Of(animator.GetWorld()).Get<SceneTransitionManager>();
  if (!manager || !manager->IsCurrentOverlay(animator)) return;
  // The names must match the states in the overlay's controller exactly; entering a state with
  // another name does nothing.
  if (stateName == "Loop")
    manager->OnEnterTransitionEnded();
  else if (stateName == "Exit")
    manager->OnExitTransitionEnded();
}

ENGINE_REFLECT(Tarnwick::SceneManager::Transitions::TransitionBehaviourController, Engine::StateMachineBehaviour) {}

}  // namespace Tarnwick::SceneManager::Transitions
