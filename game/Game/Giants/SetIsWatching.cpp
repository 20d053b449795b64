/*
 * Copies the asset's flag into the giant at state entry; nothing here restores it when the state
 * ends, so the value stands until something sets it again.
 */
#include "game/Game/Giants/SetIsWatching.h"

#include "engine/core/reflect.h"
#include "game/Game/Giants/GiantAIController.h"
#include "game/PluggableAI/ControllerAs.h"

void SetIsWatching::Enter(Tarnwick::PluggableAI::AIController& controller) {
  Tarnwick::PluggableAI::ControllerAs<GiantAIController>(controller, *this).SetIsWatching(isWatching);
}

ENGINE_REFLECT(SetIsWatching, Tarnwick::PluggableAI::Action) {
  type.Field("isWatching", &SetIsWatching::isWatching);
  type.Menu(Tarnwick::PluggableAI::Action::ASSET_PATH + "Set Is Watching", "New Set Is Watching", 0);
}
