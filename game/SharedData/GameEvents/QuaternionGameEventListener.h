#pragma once

#include "engine/core/ref.h"
#include "game/SharedData/GameEvents/QuaternionGameEvent.h"

namespace Tarnwick::SharedData::GameEvents {

/// Relays each raising of a QuaternionGameEvent, with its argument, to `response` while enabled.
class QuaternionGameEventListener : public GameEventListenerOf<Engine::Quaternion> {
 public:
  using InternalEvent = Engine::InspectorEvent<Engine::Quaternion>;

  /// Level data: the event listened to. Serialised and meant as private; public because the
  /// engine's reflection reads public members.
  Engine::Ref<QuaternionGameEvent> gameEvent;
  /// Level data: what answers each raising.
  InternalEvent response;

  /// The two fields, as the generic listener reads them.
  QuaternionGameEvent* GameEvent() const override { return gameEvent.Get(); }
  InternalEvent& Response() override { return response; }

 protected:
  QuaternionGameEvent& RequireGameEvent() const override { return gameEvent.Require(); }
};

}  // namespace Tarnwick::SharedData::GameEvents
