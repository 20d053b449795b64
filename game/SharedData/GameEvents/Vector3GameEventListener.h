#pragma once

#include "engine/core/ref.h"
#include "game/SharedData/GameEvents/Vector3GameEvent.h"

namespace Tarnwick::SharedData::GameEvents {

/// Relays each raising of a Vector3GameEvent, with its argument, to `response` while enabled.
class Vector3GameEventListener : public GameEventListenerOf<Engine::Vector3> {
 public:
  using InternalEvent = Engine::InspectorEvent<Engine::Vector3>;

  /// Level data: the event listened to. Serialised and meant as private; public because the
  /// engine's reflection reads public members.
  Engine::Ref<Vector3GameEvent> gameEvent;
  /// Level data: what answers each raising.
  InternalEvent response;

  /// The two fields, as the generic listener reads them.
  Vector3GameEvent* GameEvent() const override { return gameEvent.Get(); }
  InternalEvent& Response() override { return response; }

 protected:
  Vector3GameEvent& RequireGameEvent() const override { return gameEvent.Require(); }
};

}  // namespace Tarnwick::SharedData::GameEvents
