/*
 * Keeps a count of eye volumes for each runner: reported entries raise it, exits lower it, and the
 * queries list the runners above zero. Counting lets a runner leave one of two overlapping volumes
 * and still be seen through the other.
 */
#include "game/Game/Giants/GiantEyes.h"

#include <algorithm>

#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "game/Game/Race/SpeedController.h"

namespace {

// Searches by identity from the front and gives the end iterator when the entity has no entry;
// callers test for that before using the result.
template <class Entries>
auto EntryOf(Entries& entries, const Engine::Entity* entity) {
  return std::find_if(entries.begin(), entries.end(), [entity](const auto& entry) { return entry.first == entity; });
}

}  // namespace

void GiantEyes::OnPlayerDetected(Engine::Entity* entity) {
  if (!entity || !entity->GetComponent<SpeedController>()) return;
  auto entry = EntryOf(detectedPlayers, entity);
  // A new entry starts at 0 and the increment below makes it 1, so first and repeated reports
  // share one path. The iterator is replaced by the one insert returns, because growing the vector
  // invalidates the old one.
  if (entry == detectedPlayers.end()) entry = detectedPlayers.insert(entry, {Engine::Ref<Engine::Entity>(entity), 0});
  ++entry->second;
}

void GiantEyes::OnPlayerLost(Engine::Entity* entity) {
  if (!entity) return;
  // No SpeedController test is needed on this side: only entities that passed it on entry have an
  // entry to find.
  const auto entry = EntryOf(detectedPlayers, entity);
  if (entry == detectedPlayers.end()) return;
  // After entering two volumes the count is 2; leaving one gives 1 and the runner is still seen,
  // leaving the other gives 0.
  entry->second = std::max(entry->second - 1, 0);
}

void GiantEyes::FlushDetectedPlayers() { detectedPlayers.clear(); }

std::vector<Engine::Entity*> GiantEyes::DetectedPlayers() const {
  std::vector<Engine::Entity*> players;
  for (const auto& [player, count] : detectedPlayers)
    if (Engine::Entity* entity = player.Get(); entity && count > 0) players.push_back(entity);
  return players;
}

std::vector<std::string> GiantEyes::Players() const {
  std::vector<std::string> names;
  for (const Engine::Entity* player : DetectedPlayers()) names.push_back(player->GetName());
  return names;
}

ENGINE_REFLECT(GiantEyes, Engine::Component) {
  type.Method("OnPlayerDetected", &GiantEyes::OnPlayerDetected);
  type.Method("OnPlayerLost", &GiantEyes::OnPlayerLost);
  type.Method("FlushDetectedPlayers", &GiantEyes::FlushDetectedPlayers);
}
