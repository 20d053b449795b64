/*
 * Hands the state name held in the asset to the giant's animation state machine at each state
 * entry; it keeps nothing between calls, so giants sharing the asset don't affect one another
 * here.
 */
#include "game/Game/Giants/PlayAnimation.h"

#include "engine/animation/animator.h"
#include "engine/core/reflect.h"
#include "game/Game/Giants/GiantAIController.h"
#include "game/PluggableAI/ControllerAs.h"

void PlayAnimation::Enter(Tarnwick::PluggableAI::AIController& controller) {
  Tarnwick::PluggableAI::ControllerAs<GiantAIController>(controller, *this).AnimationStateMachine().Play(animationName);
}

ENGINE_REFLECT(PlayAnimation, Tarnwick::PluggableAI::Action) {
  type.Field("animationName", &PlayAnimation::animationName);
  type.Menu(Tarnwick::PluggableAI::Action::ASSET_PATH + "Play Animation", "New Play Animation", 0);
}
