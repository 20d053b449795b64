#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Engine {

class Transform;

/// The placement gizmo drawing goes through: scale, then rotation, then translation, the way a
/// transform places its entity. It stands in for a 4x4 matrix because transforms never produce
/// shear, and the three parts are what the records (box rotation and size) need anyway.
struct GizmoMatrix {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale = Vector3::One();

  static GizmoMatrix Identity() { return {}; }
  /// The world placement of `transform`: its position, rotation and lossy scale, so that gizmos
  /// drawn in the entity's own space land where its children would.
  static GizmoMatrix Of(const Transform& transform);

  /// Exactly the identity (no tolerance): the placement most gizmos are drawn under.
  bool IsIdentity() const;
  Vector3 MultiplyPoint(Vector3 point) const;
};

}  // namespace Engine
