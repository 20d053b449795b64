#pragma once

#include "engine/core/ref.h"
#include "game/SharedData/GameEvents/Vector2GameEvent.h"

namespace Tarnwick::SharedData::GameEvents {

/// Relays each raising of a Vector2GameEvent, with its argument, to `response` while enabled.
class Vector2GameEventListener : public GameEventListenerOf<Engine::Vector2> {
 public:
  using InternalEvent = Engine::InspectorEvent<Engine::Vector2>;

  /// Level data: the event listened to. Serialised and meant as private; public because the
  /// engine's reflection reads public members.
  Engine::Ref<Vector2GameEvent> gameEvent;
  /// Level data: what answers each raising.
  InternalEvent response;

  /// The two fields, as the generic listener reads them.
  Vector2GameEvent* GameEvent() const override { return gameEvent.Get(); }
  InternalEvent& Response() override { return response; }

 protected:
  Vector2GameEvent& RequireGameEvent() const override { return gameEvent.Require(); }
};

}  // namespace Tarnwick::SharedData::GameEvents
