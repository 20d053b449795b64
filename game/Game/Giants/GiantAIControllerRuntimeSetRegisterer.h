#pragma once

#include "game/Game/Data/RaceData.h"

/// Lists its entity's giant while it is live and keeps the list in course order. Its calls run
/// after GiantAIController's, so that the giant knows its place on the course when it is sorted.
class GiantAIControllerRuntimeSetRegisterer
    : public Tarnwick::SharedData::Registerers::RuntimeSetRegisterer<GiantAIController> {
 public:
  /// Adds the giant, then sorts the set by path time.
  void OnEnable() override;
  /// Removes the giant, then sorts the set by path time.
  void OnDisable() override;

 private:
  void SortItems() const;
};
