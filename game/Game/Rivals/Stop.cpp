/*
 * Turns each Act call into a Stop order, raising the rival's Stopped event again; the controller
 * has to be a RunnerAIController.
 */
#include "game/Game/Rivals/Stop.h"

#include "engine/core/reflect.h"
#include "game/Game/Rivals/RunnerAIController.h"
#include "game/PluggableAI/ControllerAs.h"

void Stop::Act(Tarnwick::PluggableAI::AIController& controller) {
  Tarnwick::PluggableAI::ControllerAs<RunnerAIController>(controller, *this).Stop();
}

ENGINE_REFLECT(Stop, Tarnwick::PluggableAI::Action) {
  type.Menu(Tarnwick::PluggableAI::Action::ASSET_PATH + "Stop", "New Stop", 0);
}
