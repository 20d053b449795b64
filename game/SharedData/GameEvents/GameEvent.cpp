/*
 * Passes a raised event on to its listeners through the listener list, and registers Raise for
 * calls by name.
 */
#include "game/SharedData/GameEvents/GameEvent.h"

#include "engine/base/log.h"
#include "engine/core/reflect.h"
#include "game/SharedData/GameEvents/GameEventListener.h"

namespace Tarnwick::SharedData::GameEvents {

void GameEvent::Raise() {
  // Having no listeners is not treated as a failure: the caller gets a normal return after the
  // warning.
  if (listeners_.Empty()) {
    Engine::Log::Warning("Hey, " + GetName() +
                             "'s speaking, it seems that I have been raised but nobody is listening to me. Maybe "
                             "something is wrong?",
                         GetName());
    return;
  }
  // The list decides the order of the answers; this supplies only the call made on each listener.
  listeners_.AnswerNewestFirst([](GameEventListener& listener) { listener.OnEventRaised(); });
}

}  // namespace Tarnwick::SharedData::GameEvents

ENGINE_REFLECT(Tarnwick::SharedData::GameEvents::GameEvent, Engine::Asset) {
  type.Method("Raise", &Tarnwick::SharedData::GameEvents::GameEvent::Raise);
  type.Menu("Shared Data/Event/Game Event", "New Game Event", -7999);
}
