/*
 * Starts a tween on the giant's transform at state entry and returns at once; the end of the turn
 * reaches listeners later, through Completed.
 */
#include "game/Game/Giants/RotationTween.h"

#include "engine/core/reflect.h"
#include "engine/tween/tween_manager.h"
#include "game/Game/Giants/GiantAIController.h"
#include "game/PluggableAI/ControllerAs.h"

void RotationTween::Enter(Tarnwick::PluggableAI::AIController& controller) {
  auto& giant = Tarnwick::PluggableAI::ControllerAs<GiantAIController>(controller, *this);
  // The asset may be destroyed (unloaded) before the tween ends; then nobody is told.
  Engine::TweenRotateBy(giant.GetTransform(), rotation, duration)
      .SetEase(easing)
      .OnComplete([self = Engine::Ref<RotationTween>(this)] {
        // The lambda holds a Ref rather than a bare this, so Get returns null once the asset is
        // gone instead of leaving a dangling pointer to call through.
        if (RotationTween* action = self.Get()) action->Completed.Raise();
      });
}

ENGINE_REFLECT(RotationTween, Tarnwick::PluggableAI::Action) {
  type.Field("rotation", &RotationTween::rotation);
  type.Field("duration", &RotationTween::duration);
  type.Field("easing", &RotationTween::easing);
  type.Field("Completed", &RotationTween::Completed);
  type.Menu(Tarnwick::PluggableAI::Action::ASSET_PATH + "Rotation Tween", "New Rotation Tween", 0);
}
