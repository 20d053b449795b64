#pragma once
// StateMachineBehaviour: a hook attached to states of an animator controller. Game code derives
// from it and declares the derived type as a data asset; the controller's states name such assets
// in their "behaviours" list. One asset may serve many states and many animators at once, so a
// behaviour keeps no per-animator state of its own.

#include <string>

#include "engine/core/asset.h"

namespace Engine {

class Animator;

class StateMachineBehaviour : public Asset {
 public:
  /// Called once each time `animator` enters, on `layer`, a state that lists this behaviour: by a
  /// transition, by Animator::Play, or by entering the layer's default state on its first step.
  /// It may set parameters and play states; an error it throws is logged against the animator.
  virtual void OnStateEnter(Animator& animator, const std::string& stateName, int layer) = 0;
};

}  // namespace Engine
