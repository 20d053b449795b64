#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace Engine {
class PathCreator;
}

/// Ties a level object (a giant, a wall) to the course. The level editor snaps the object onto the
/// course with UpdatePosition and stores the placement and the path time with the level; during
/// the race nothing moves, and the object's path time and projections onto the course are read.
class SplineObject : public Engine::Component {
 public:
  /// The course. Stored with the level; the editor takes it from the entity or its nearest
  /// ancestor when none is set (OnEditorEnable).
  Engine::Ref<Engine::PathCreator> pathCreator;
  /// Offset from the course point, in the object's own (course-aligned) frame.
  Engine::Vector3 offset;
  /// Extra rotation after aligning with the course: Euler angles in degrees.
  Engine::Vector3 rotationOffset;
  /// Stored as "T"; written only by UpdatePosition, read through T(). Public because reflection
  /// reads public members.
  float t = 0;
  /// Where the last placement put the object, to tell whether it was moved since.
  Engine::Vector3 previousPosition;

  /// Path time of the object: the closest path time to where it was last placed.
  float T() const { return t; }
  /// The course point closest to `position` (world). The course must be set.
  Engine::Vector3 ProjectOnPath(Engine::Vector3 position) const;
  /// ProjectOnPath(position) plus `offset` turned by the object's current orientation.
  Engine::Vector3 Project(Engine::Vector3 position) const;

  /// Level editor: snaps the object onto the course point nearest to it, turned upright along the
  /// course and then by `rotationOffset`, moved by `offset`, and records T. Without a course it
  /// does nothing; unless `forceUpdate`, neither does it when the object has not moved (within
  /// the engine's vector equality) since the last placement. The editor calls it every frame
  /// without forcing, and forcing after a field is edited.
  void UpdatePosition(bool forceUpdate);
  /// Level editor, as the component is enabled: takes the course from the entity or its nearest
  /// ancestor when none is set.
  void OnEditorEnable();

  /// During play: disables the component at once, so that objects stay where the editor put them.
  void OnEnable() override;
};
