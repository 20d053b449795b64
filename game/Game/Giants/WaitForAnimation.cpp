/*
 * Answers from elapsed state time and the clip's length alone, without asking the animator what is
 * playing.
 */
#include "game/Game/Giants/WaitForAnimation.h"

#include "engine/core/reflect.h"
#include "game/Game/Giants/GiantAIController.h"
#include "game/PluggableAI/ControllerAs.h"

bool WaitForAnimation::Decide(Tarnwick::PluggableAI::AIController& controller) {
  auto& giant = Tarnwick::PluggableAI::ControllerAs<GiantAIController>(controller, *this);
  // For a 2 s clip, exactly 2 s is still no and 2.1 s is yes.
  return giant.TimeInState() > animation->Length();
}

ENGINE_REFLECT(WaitForAnimation, Tarnwick::PluggableAI::Decision) {
  type.Field("animation", &WaitForAnimation::animation);
  type.Menu(Tarnwick::PluggableAI::Decision::ASSET_PATH + "Wait For Animation", "New Wait For Animation", 0);
}
