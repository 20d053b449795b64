#pragma once

#include "engine/core/ref.h"
#include "game/SharedData/GameEvents/FloatGameEvent.h"

namespace Tarnwick::SharedData::GameEvents {

/// Relays each raising of a FloatGameEvent, with its argument, to `response` while enabled.
class FloatGameEventListener : public GameEventListenerOf<float> {
 public:
  using InternalEvent = Engine::InspectorEvent<float>;

  /// Level data: the event listened to. Serialised and meant as private; public because the
  /// engine's reflection reads public members.
  Engine::Ref<FloatGameEvent> gameEvent;
  /// Level data: what answers each raising.
  InternalEvent response;

  /// The two fields, as the generic listener reads them.
  FloatGameEvent* GameEvent() const override { return gameEvent.Get(); }
  InternalEvent& Response() override { return response; }

 protected:
  FloatGameEvent& RequireGameEvent() const override { return gameEvent.Require(); }
};

}  // namespace Tarnwick::SharedData::GameEvents
