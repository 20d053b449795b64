#pragma once

#include <vector>

#include "engine/core/component.h"
#include "game/Analytics/AnalyticsManager.h"

namespace Tarnwick::Analytics {

/// A back-end that forwards events to one analytics service. Until its service is ready it queues
/// what it receives; OnInitialized sends the queue (plain events first) and sends at once after.
/// A back-end is found by the manager only if it is on the manager's entity or an active
/// descendant when the manager is created.
class AbstractAnalyticsImplementation : public Engine::Component {
 public:
  using AnalyticEvent = AnalyticsManager::AnalyticEvent;
  using AnalyticAdEvent = AnalyticsManager::AnalyticAdEvent;

  bool IsInitialized = false;
  std::vector<AnalyticEvent> stackedEvents;
  std::vector<AnalyticAdEvent> stackedAdEvents;

  /// Sends at once when initialised, else queues.
  void RecordEvent(const AnalyticEvent& e);
  void RecordAdEvent(const AnalyticAdEvent& e);

  /// Called by the back-end once its service is ready: sends every queued plain event, oldest
  /// first, then every queued advertising event, and empties both queues. There is no way back.
  virtual void OnInitialized();
  virtual void SendEvent(const AnalyticEvent& e) = 0;
  virtual void SendAdEvent(const AnalyticAdEvent& e) = 0;
};

}  // namespace Tarnwick::Analytics
