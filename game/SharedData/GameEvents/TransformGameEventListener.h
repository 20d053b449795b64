#pragma once

#include "engine/core/ref.h"
#include "game/SharedData/GameEvents/TransformGameEvent.h"

namespace Tarnwick::SharedData::GameEvents {

/// Relays each raising of a TransformGameEvent, with its argument, to `response` while enabled.
class TransformGameEventListener : public GameEventListenerOf<Engine::Transform*> {
 public:
  using InternalEvent = Engine::InspectorEvent<Engine::Transform*>;

  /// Level data: the event listened to. Serialised and meant as private; public because the
  /// engine's reflection reads public members.
  Engine::Ref<TransformGameEvent> gameEvent;
  /// Level data: what answers each raising.
  InternalEvent response;

  /// The two fields, as the generic listener reads them.
  TransformGameEvent* GameEvent() const override { return gameEvent.Get(); }
  InternalEvent& Response() override { return response; }

 protected:
  TransformGameEvent& RequireGameEvent() const override { return gameEvent.Require(); }
};

}  // namespace Tarnwick::SharedData::GameEvents
