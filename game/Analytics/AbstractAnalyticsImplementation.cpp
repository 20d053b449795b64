#include "game/Analytics/AbstractAnalyticsImplementation.h"

#include <utility>

#include "engine/core/reflect.h"

namespace Tarnwick::Analytics {

void AbstractAnalyticsImplementation::RecordEvent(const AnalyticEvent& e) {
  if (IsInitialized)
    SendEvent(e);
  else
    stackedEvents.push_back(e);
}

void AbstractAnalyticsImplementation::RecordAdEvent(const AnalyticAdEvent& e) {
  if (IsInitialized)
    SendAdEvent(e);
  else
    stackedAdEvents.push_back(e);
}

void AbstractAnalyticsImplementation::OnInitialized() {
  IsInitialized = true;
  // Both queues are taken out first: an event recorded by a send goes out at once rather than
  // joining a queue being walked.
  const std::vector<AnalyticEvent> events = std::exchange(stackedEvents, {});
  const std::vector<AnalyticAdEvent> adEvents = std::exchange(stackedAdEvents, {});
  for (const AnalyticEvent& e : events) SendEvent(e);
  for (const AnalyticAdEvent& e : adEvents) SendAdEvent(e);
}

ENGINE_REFLECT(Tarnwick::Analytics::AbstractAnalyticsImplementation, Engine::Component) {}

}  // namespace Tarnwick::Analytics
