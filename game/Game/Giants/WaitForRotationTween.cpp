/*
 * Turns an event into an answer that can be polled: state entry clears a flag and subscribes to
 * the tween action, the listener sets the flag, and Decide reads it.
 */
#include "game/Game/Giants/WaitForRotationTween.h"

#include "engine/core/reflect.h"
#include "game/Game/Giants/GiantAIController.h"
#include "game/PluggableAI/ControllerAs.h"

void WaitForRotationTween::OnStateEnter(Tarnwick::PluggableAI::AIController& controller) {
  Tarnwick::PluggableAI::ControllerAs<GiantAIController>(controller, *this);
  RotationTween& tween = rotationTween.Require();
  // Cleared before the early return below, so entering again with the same action also starts from
  // false.
  isTweenCompleted = false;
  if (listenedTo_ == &tween) return;
  // Get is null on the first entry, or when the earlier action has been destroyed; there is then
  // no listener to remove.
  if (RotationTween* previous = listenedTo_.Get()) previous->Completed.RemoveListener(listener_);
  listenedTo_ = &tween;
  // The decision may be destroyed before the action; its listener then does nothing.
  listener_ = tween.Completed.AddListener([self = Engine::Ref<WaitForRotationTween>(this)] {
    if (WaitForRotationTween* decision = self.Get()) decision->isTweenCompleted = true;
  });
}

bool WaitForRotationTween::Decide(Tarnwick::PluggableAI::AIController& controller) {
  Tarnwick::PluggableAI::ControllerAs<GiantAIController>(controller, *this);
  return isTweenCompleted;
}

ENGINE_REFLECT(WaitForRotationTween, Tarnwick::PluggableAI::Decision) {
  type.Field("rotationTween", &WaitForRotationTween::rotationTween);
  type.Menu(Tarnwick::PluggableAI::Decision::ASSET_PATH + "Wait For Rotation Tween", "New Wait For Rotation Tween", 0);
}
