#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/SharedData/RuntimeSets/RuntimeSet.h"

class SplineObject;

/// A wall beside the course. While live it is listed in the shared walls set, which it offers to
/// the level data; the set outlives the level, so the level's WallSetReseter empties it first
/// (execution order -100). Its entity carries a SplineObject that holds its path time.
class Wall : public Engine::Component {
 public:
  /// The shared set of walls.
  Engine::Ref<Tarnwick::SharedData::RuntimeSets::EntityRuntimeSet> wallsSet;
  /// The wall's placement on the course; taken from the entity on creation.
  Engine::Ref<SplineObject> splineObject;

  /// The wall's path time, or 0 without a SplineObject.
  float T() const;

  /// Takes the SplineObject of the entity.
  void Awake() override;
  /// Appends the entity to `wallsSet` as it is, without the set's duplicate test.
  void OnEnable() override;
  /// Removes the entity from `wallsSet` (its first listing).
  void OnDisable() override;
};
