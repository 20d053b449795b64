#pragma once

#include "game/Analytics/AbstractAnalyticsImplementation.h"

namespace Tarnwick::Analytics {

/// Forwards events to the publisher's analytics kit: level starts as game started, level endings
/// as game finished (score 0), everything else as custom events named after the event. The kit
/// keeps to the player's consent itself, so this back-end has no opt-out test of its own.
class MorvaneAnalyticsImplementation : public AbstractAnalyticsImplementation {
 public:
  /// The kit is ready as soon as the back-end exists: the queue goes out before its first frame.
  void Start() override;
  void SendEvent(const AnalyticEvent& e) override;
  /// "ad_start", "ad_closed" and "ad_complete" as custom events without properties; other types
  /// send nothing.
  void SendAdEvent(const AnalyticAdEvent& e) override;
};

}  // namespace Tarnwick::Analytics
