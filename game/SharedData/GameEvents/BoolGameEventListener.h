#pragma once

#include "engine/core/ref.h"
#include "game/SharedData/GameEvents/BoolGameEvent.h"

namespace Tarnwick::SharedData::GameEvents {

/// Relays each raising of a BoolGameEvent, with its argument, to `response` while enabled.
class BoolGameEventListener : public GameEventListenerOf<bool> {
 public:
  using InternalEvent = Engine::InspectorEvent<bool>;

  /// Level data: the event listened to. Serialised and meant as private; public because the
  /// engine's reflection reads public members.
  Engine::Ref<BoolGameEvent> gameEvent;
  /// Level data: what answers each raising.
  InternalEvent response;

  /// The two fields, as the generic listener reads them.
  BoolGameEvent* GameEvent() const override { return gameEvent.Get(); }
  InternalEvent& Response() override { return response; }

 protected:
  BoolGameEvent& RequireGameEvent() const override { return gameEvent.Require(); }
};

}  // namespace Tarnwick::SharedData::GameEvents
