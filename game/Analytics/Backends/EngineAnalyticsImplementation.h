#pragma once

#include "game/Analytics/AbstractAnalyticsImplementation.h"

namespace Tarnwick::Analytics {

/// Forwards events to the engine's analytics service, as its standard events where there is one
/// and as custom events with one parameter "param" otherwise. Nothing is sent while the player
/// has opted out of that service.
class EngineAnalyticsImplementation : public AbstractAnalyticsImplementation {
 public:
  /// The service is ready as soon as the back-end exists: the queue goes out before its first frame.
  void Start() override;
  void SendEvent(const AnalyticEvent& e) override;
  /// AdStart as an ad start, AdClosed and RewardComplete as an ad complete; other types send nothing.
  void SendAdEvent(const AnalyticAdEvent& e) override;
};

}  // namespace Tarnwick::Analytics
