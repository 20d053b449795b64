#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/inspector_event.h"

namespace Tarnwick::CommonTools {

/// A list of named events that level data raises by index or by name: `eventsKeys[i]` names
/// `events[i]`.
class Notifier : public Engine::Component {
 public:
  std::vector<Engine::InspectorEvent<>> events;
  std::vector<std::string> eventsKeys;

  /// Raises events[index]; an index outside the list does nothing.
  void Notify(int index);
  /// Raises the event of the first key equal to `eventName` (case-sensitive); an unknown name does
  /// nothing. A key past the end of `events` is an authoring error and raises nothing.
  void Call(std::string eventName);
};

}  // namespace Tarnwick::CommonTools
