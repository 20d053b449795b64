#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/Game/Race/PathFollower.h"

/// Places a marker entity (a child of a runner) on the course, `projectionDistance` ahead of the
/// runner and `lateralDistance` to its side, once before its first frame; from then on it moves
/// and turns with the runner as its child. Hiding uses such markers for the runner's lane and
/// its lane behind the walls.
class PathProjection : public Engine::Component {
 public:
  /// How far ahead of the runner, in world units along the path (clamped to the path's end).
  float projectionDistance = 5;
  /// Take the runner's own sideways offset as `lateralDistance`.
  bool autoLateralDistance = true;
  /// Sideways offset from the centre line in world units, positive to the right.
  float lateralDistance = 0;
  /// The runner, found on creation on the own entity or its nearest ancestor. Public so that a
  /// marker without one is named in the error line.
  Engine::Ref<PathFollower> pathFollower;

  float LateralDistance() const { return lateralDistance; }

  /// Finds the runner.
  void Awake() override;
  /// Moves the entity to its place on the course; runs after the runner measured its own (execution
  /// order).
  void Start() override;
};
