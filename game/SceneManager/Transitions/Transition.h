#pragma once

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Tarnwick::SceneManager::Transitions {

/// The root of a transition overlay template. Its entity carries the overlay's Animator, whose
/// machine covers the screen, waits in state "Loop" for the trigger `sceneLoadedTriggerName`,
/// uncovers it and ends in state "Exit" (both states carry a TransitionBehaviourController).
class Transition : public Engine::Component {
 public:
  std::string sceneLoadedTriggerName = "SceneLoaded";

  /// Sets the trigger, which starts the uncovering.
  void TriggerSceneLoaded();
  /// Seconds one pass of the state that layer 0 is in takes (0 without an animator).
  float Duration() const;
  Engine::Animator* GetAnimator() const { return animator_.Get(); }

  /// Finds the animator and logs an error when its controller lacks the trigger: such an overlay
  /// would never uncover.
  void Awake() override;

 private:
  Engine::Ref<Engine::Animator> animator_;
};

}  // namespace Tarnwick::SceneManager::Transitions
