/*
 * Starts one tween on entry, from wherever the giant is now to its recorded start position.
 */
#include "game/Game/Giants/GoToOriginalPosition.h"

#include "engine/core/reflect.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_manager.h"
#include "game/Game/Giants/GiantAIController.h"
#include "game/PluggableAI/ControllerAs.h"

void GoToOriginalPosition::Enter(Tarnwick::PluggableAI::AIController& controller) {
  auto& giant = Tarnwick::PluggableAI::ControllerAs<GiantAIController>(controller, *this);
  // The target does not depend on earlier steps, so repeated trips add up no drift. `duration`
  // sets the time and not the pace: a longer way back is covered faster.
  Engine::TweenPosition(giant.GetTransform(), giant.StartPosition(), duration).SetEase(easing);
}

ENGINE_REFLECT(GoToOriginalPosition, Tarnwick::PluggableAI::Action) {
  type.Field("duration", &GoToOriginalPosition::duration);
  type.Field("easing", &GoToOriginalPosition::easing);
  type.Menu(Tarnwick::PluggableAI::Action::ASSET_PATH + "Go To Original Position", "New Go To Original Position", 0);
}
