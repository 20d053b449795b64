#pragma once

#include <string>

#include "engine/animation/state_machine_behaviour.h"

namespace Tarnwick::SceneManager::Transitions {

/// The hook of an overlay's states: entering "Loop" tells the transition manager that the screen
/// is covered, entering "Exit" that the overlay is done. Only the overlay the manager is running
/// is heard, so a stray copy of an overlay cannot load a scene or end another's transition.
class TransitionBehaviourController : public Engine::StateMachineBehaviour {
 public:
  void OnStateEnter(Engine::Animator& animator, const std::string& stateName, int layer) override;
};

}  // namespace Tarnwick::SceneManager::Transitions
