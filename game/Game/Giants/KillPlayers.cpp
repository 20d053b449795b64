/*
 * Kills the runners a giant sees as the state is entered, and throws them off the course after a
 * delay. Enter collects them in `detectedPlayers` and rearms `playersEjected`; Act waits for the
 * delay, ejects once and then empties the eyes. The list and the flag are kept on the action, not
 * on the giant.
 */
#include "game/Game/Giants/KillPlayers.h"

#include <algorithm>

#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "game/Game/Elimination/Ejector.h"
#include "game/Game/Elimination/Killable.h"
#include "game/Game/Giants/GiantAIController.h"
#include "game/PluggableAI/ControllerAs.h"

void KillPlayers::Enter(Tarnwick::PluggableAI::AIController& controller) {
  auto& giant = Tarnwick::PluggableAI::ControllerAs<GiantAIController>(controller, *this);
  for (Engine::Entity* player : giant.DetectedPlayers()) {
    const bool listed = std::any_of(detectedPlayers.begin(), detectedPlayers.end(),
                                    [player](const Engine::Ref<Engine::Entity>& entry) { return entry == player; });
    // A runner still listed from an earlier entry is awaiting its ejection and is not listed
    // twice.
    if (listed) continue;
    Killable* killable = player->GetComponent<Killable>();
    // Without a Killable the runner is not listed either, and so is not ejected later.
    if (!killable) continue;
    killable->Kill();
    detectedPlayers.emplace_back(player);
  }
  // Rearmed even when nobody was seen: Act then ejects an empty list but still flushes the eyes.
  playersEjected = false;
}

void KillPlayers::Act(Tarnwick::PluggableAI::AIController& controller) {
  auto& giant = Tarnwick::PluggableAI::ControllerAs<GiantAIController>(controller, *this);
  if (playersEjected) return;
  // The comparison is strict, so a tick at exactly `timeToEjectPlayers` still waits for the next
  // one.
  if (giant.TimeInState() <= timeToEjectPlayers) return;
  EjectPlayers();
  // Keeps the thrown runners from being found again on the next entry while their old counts
  // stand.
  giant.FlushDetectedPlayers();
}

void KillPlayers::EjectPlayers() {
  playersEjected = true;
  // A listed runner destroyed since reads as missing and is passed over.
  for (const Engine::Ref<Engine::Entity>& player : detectedPlayers)
    if (Engine::Entity* entity = player.Get())
      if (Ejector* ejector = entity->GetComponent<Ejector>()) ejector->Eject();
  // Emptied so that the next entry starts a new list and nobody is ejected from this one again.
  detectedPlayers.clear();
}

ENGINE_REFLECT(KillPlayers, Tarnwick::PluggableAI::Action) {
  type.Field("timeToEjectPlayers", &KillPlayers::timeToEjectPlayers);
  type.Menu(Tarnwick::PluggableAI::Action::ASSET_PATH + "Kill players", "New Kill players", 0);
}
