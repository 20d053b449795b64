#pragma once

#include "engine/core/ref.h"
#include "game/SharedData/GameEvents/IntGameEvent.h"

namespace Tarnwick::SharedData::GameEvents {

/// Relays each raising of an IntGameEvent, with its argument, to `response` while enabled.
class IntGameEventListener : public GameEventListenerOf<int> {
 public:
  using InternalEvent = Engine::InspectorEvent<int>;

  /// Level data: the event listened to. Serialised and meant as private; public because the
  /// engine's reflection reads public members.
  Engine::Ref<IntGameEvent> gameEvent;
  /// Level data: what answers each raising.
  InternalEvent response;

  /// The two fields, as the generic listener reads them.
  IntGameEvent* GameEvent() const override { return gameEvent.Get(); }
  InternalEvent& Response() override { return response; }

 protected:
  IntGameEvent& RequireGameEvent() const override { return gameEvent.Require(); }
};

}  // namespace Tarnwick::SharedData::GameEvents
