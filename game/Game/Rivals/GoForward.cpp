/*
 * Turns each Act call into a Run order, which raises the rival's Running event again; the
 * controller it is given has to be a RunnerAIController.
 */
#include "game/Game/Rivals/GoForward.h"

#include "engine/core/reflect.h"
#include "game/Game/Rivals/RunnerAIController.h"
#include "game/PluggableAI/ControllerAs.h"

void GoForward::Act(Tarnwick::PluggableAI::AIController& controller) {
  Tarnwick::PluggableAI::ControllerAs<RunnerAIController>(controller, *this).Run();
}

ENGINE_REFLECT(GoForward, Tarnwick::PluggableAI::Action) {
  type.Menu(Tarnwick::PluggableAI::Action::ASSET_PATH + "Go Forward", "New Go Forward", 0);
}
