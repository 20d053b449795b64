#pragma once

#include "engine/core/component.h"
#include "engine/core/inspector_event.h"
#include "engine/core/ref.h"
#include "game/SharedData/GameEvents/GameEvent.h"

namespace Tarnwick::SharedData::GameEvents {

/// Relays each raising of a GameEvent to its own inspector event, whose targets the level data
/// sets. It hears the event exactly while it is enabled.
class GameEventListener : public Engine::Component {
 public:
  /// Level data: the event listened to. Serialised and meant as private; public because the
  /// engine's reflection reads public members.
  Engine::Ref<GameEvent> gameEvent;
  /// Level data: what answers each raising.
  Engine::InspectorEvent<> response;

  /// Called by the event on each raising: raises `response`.
  void OnEventRaised() { response.Raise(); }

  /// Listens to `gameEvent`; without an event this is the null-reference error.
  void OnEnable() override { gameEvent->AddListener(*this); }
  /// Stops listening to `gameEvent`; without an event this is the null-reference error.
  void OnDisable() override { gameEvent->RemoveListener(*this); }
};

}  // namespace Tarnwick::SharedData::GameEvents
