#pragma once

#include "engine/core/ref.h"
#include "game/Game/Data/RaceData.h"
#include "game/PluggableAI/Decision.h"

/// Whether a rival should stop: the next giant ahead of it on the course is watching and near.
class ShouldIHide : public Tarnwick::PluggableAI::Decision {
 public:
  /// The level's giants, in course order; missing is an authoring error.
  Engine::Ref<GiantAIControllerRuntimeSet> giants;
  /// World units, before the rival's smartness scales it.
  float safeDistance = 5;

  /// With the RunnerAIController: the next giant is the first of `giants` whose path time is
  /// strictly greater than the rival's. Yes when there is one, it is watching, and the rival
  /// stands at most `safeDistance` × SmartnessFactor from its PositionOnPath. Giants passed
  /// already never count.
  bool Decide(Tarnwick::PluggableAI::AIController& controller) override;
  /// A wire sphere of radius `safeDistance` (not scaled by smartness) around the rival.
  void DrawGizmos(Tarnwick::PluggableAI::AIController& controller) override;
};
