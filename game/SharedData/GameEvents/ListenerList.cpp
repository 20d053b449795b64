/*
 * Formats one error entry from an event's name and two numbers: `count` 1 with `index` 2 reads as
 * 1 left and index 2 out of range.
 */
#include "game/SharedData/GameEvents/ListenerList.h"

#include <string>

#include "engine/base/log.h"

namespace Tarnwick::SharedData::GameEvents {

void ReportListenersShrank(const Engine::Asset& event, std::size_t index, std::size_t count) {
  Engine::Log::Error("The raising of " + event.GetName() + " stopped: its listeners changed while it was raised and " +
                         std::to_string(count) + " are left, so index " + std::to_string(index) + " is out of range",
                     event.GetName());
}

}  // namespace Tarnwick::SharedData::GameEvents
