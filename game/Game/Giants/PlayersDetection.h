#pragma once

#include "game/PluggableAI/Decision.h"

/// Whether a giant sees a runner near its place on the course.
class PlayersDetection : public Tarnwick::PluggableAI::Decision {
 public:
  /// World units from the giant's PositionOnPath; the bound is inclusive.
  float maxDistance = 5;

  /// Yes when at least one detected runner stands at most `maxDistance` from the
  /// GiantAIController's PositionOnPath.
  bool Decide(Tarnwick::PluggableAI::AIController& controller) override;
  /// A wire sphere of radius `maxDistance` at the giant's PositionOnPath.
  void DrawGizmos(Tarnwick::PluggableAI::AIController& controller) override;
};
