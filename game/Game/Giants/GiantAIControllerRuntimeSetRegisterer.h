#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/Game/Giants/GiantAIControllerRuntimeSet.h"

/// Lists its entity's giant while it is live and keeps the list in course order. Its calls run
/// after GiantAIController's, so that the giant knows its place on the course when it is sorted.
class GiantAIControllerRuntimeSetRegisterer : public Engine::Component {
 public:
  Engine::Ref<GiantAIControllerRuntimeSet> runtimeSet;
  /// The entity's GiantAIController, found on creation. Public so that an entity without one is
  /// named in the error line.
  Engine::Ref<GiantAIController> aiController;

  /// Finds the entity's GiantAIController.
  void Awake() override;
  /// Adds the giant, then sorts the set by path time.
  void OnEnable() override;
  /// Removes the giant, then sorts the set by path time.
  void OnDisable() override;

 private:
  void SortItems() const;
};
