#pragma once

#include "engine/core/ref.h"
#include "game/SharedData/GameEvents/EntityGameEvent.h"

namespace Tarnwick::SharedData::GameEvents {

/// Relays each raising of an EntityGameEvent, with its argument, to `response` while enabled.
class EntityGameEventListener : public GameEventListenerOf<Engine::Entity*> {
 public:
  using InternalEvent = Engine::InspectorEvent<Engine::Entity*>;

  /// Level data: the event listened to. Serialised and meant as private; public because the
  /// engine's reflection reads public members.
  Engine::Ref<EntityGameEvent> gameEvent;
  /// Level data: what answers each raising.
  InternalEvent response;

  /// The two fields, as the generic listener reads them.
  EntityGameEvent* GameEvent() const override { return gameEvent.Get(); }
  InternalEvent& Response() override { return response; }

 protected:
  EntityGameEvent& RequireGameEvent() const override { return gameEvent.Require(); }
};

}  // namespace Tarnwick::SharedData::GameEvents
