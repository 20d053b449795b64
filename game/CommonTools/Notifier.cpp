/*
 * Raises events picked from a list, either directly by position or by looking a name up in the
 * parallel list of keys. Both lists are filled from level data, and the position is all that ties
 * a key to its event.
 */
#include "game/CommonTools/Notifier.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/core/reflect.h"

namespace Tarnwick::CommonTools {

void Notifier::Notify(int index) {
  // The sign is tested before the cast, which would turn -1 into a huge index.
  if (index >= 0 && static_cast<size_t>(index) < events.size()) events[static_cast<size_t>(index)].Raise();
}

void Notifier::Call(std::string eventName) {
  const auto key = std::find(eventsKeys.begin(), eventsKeys.end(), eventName);
  if (key == eventsKeys.end()) return;
  const auto index = static_cast<size_t>(key - eventsKeys.begin());
  // With keys "open" and "close" but one event, Call("open") raises events[0] and Call("close")
  // throws.
  if (index >= events.size())
    throw Engine::AuthoringError("the key '" + eventName + "' is eventsKeys[" + std::to_string(index) +
                                 "] but the field 'events' holds " + std::to_string(events.size()) + " events");
  events[index].Raise();
}

}  // namespace Tarnwick::CommonTools

ENGINE_REFLECT(Tarnwick::CommonTools::Notifier, Engine::Component) {
  using Tarnwick::CommonTools::Notifier;
  type.Field("events", &Notifier::events);
  type.Field("eventsKeys", &Notifier::eventsKeys);
  type.Method("Notify", &Notifier::Notify);
  type.Method("Call", &Notifier::Call);
}
