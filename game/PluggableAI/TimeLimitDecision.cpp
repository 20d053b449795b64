/*
 * Turns the controller's state clock into a yes or no, which lets a transition wait.
 */
#include "game/PluggableAI/TimeLimitDecision.h"

#include "engine/core/reflect.h"
#include "game/PluggableAI/AIController.h"

namespace Tarnwick::PluggableAI {

// Strict: with a limit of 3, exactly 3 seconds gives no and 3.1 gives yes.
bool TimeLimitDecision::Decide(AIController& controller) { return controller.TimeInState() > timeLimit; }

}  // namespace Tarnwick::PluggableAI

ENGINE_REFLECT(Tarnwick::PluggableAI::TimeLimitDecision, Tarnwick::PluggableAI::Decision) {
  type.Field("timeLimit", &Tarnwick::PluggableAI::TimeLimitDecision::timeLimit);
  type.Menu(Tarnwick::PluggableAI::Decision::ASSET_PATH + "Time Limit", "New Time Limit", 0);
}
