#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine {
class Entity;
}

/// What a giant knows it sees: the runners inside its eyes' trigger volumes, counted per volume.
/// The eyes' Trigger relays report entries and exits here through the level data. There is no
/// line-of-sight test: a runner counts from its first entry until it has left every volume it
/// entered, or until the set is flushed.
class GiantEyes : public Engine::Component {
 public:
  /// Per runner reported since the last flush, the number of volumes holding it now. Entries are
  /// only ever removed all at once, so a list in order of first report serves as the dictionary.
  /// Run-time state, not level data: public to be inspected, never reflected.
  std::vector<std::pair<Engine::Ref<Engine::Entity>, int>> detectedPlayers;

  /// Counts `entity` once more, if it is a runner (it carries a SpeedController); other entities
  /// are ignored. Wired to the eye volumes' Trigger.OnVolumeEntered.
  void OnPlayerDetected(Engine::Entity* entity);
  /// Counts `entity` once less, never below 0; its entry stays, at 0. An entity without an entry
  /// (never reported, or reported before the last flush) is ignored. Wired to OnVolumeExited.
  void OnPlayerLost(Engine::Entity* entity);
  /// Forgets every runner, also those still inside a volume: they count again only once they
  /// leave it and enter again.
  void FlushDetectedPlayers();

  /// A new list of the runners whose count is above 0, in the order in which they were first
  /// reported since the last flush. Runners destroyed since are left out.
  std::vector<Engine::Entity*> DetectedPlayers() const;
  /// The names of the runners of DetectedPlayers, in its order: a view for debugging.
  std::vector<std::string> Players() const;
};
