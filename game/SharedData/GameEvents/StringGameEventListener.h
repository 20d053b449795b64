#pragma once

#include "engine/core/ref.h"
#include "game/SharedData/GameEvents/StringGameEvent.h"

namespace Tarnwick::SharedData::GameEvents {

/// Relays each raising of a StringGameEvent, with its argument, to `response` while enabled.
class StringGameEventListener : public GameEventListenerOf<std::string> {
 public:
  using InternalEvent = Engine::InspectorEvent<std::string>;

  /// Level data: the event listened to. Serialised and meant as private; public because the
  /// engine's reflection reads public members.
  Engine::Ref<StringGameEvent> gameEvent;
  /// Level data: what answers each raising.
  InternalEvent response;

  /// The two fields, as the generic listener reads them.
  StringGameEvent* GameEvent() const override { return gameEvent.Get(); }
  InternalEvent& Response() override { return response; }

 protected:
  StringGameEvent& RequireGameEvent() const override { return gameEvent.Require(); }
};

}  // namespace Tarnwick::SharedData::GameEvents
