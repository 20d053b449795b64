#include "engine/debug/gizmo_matrix.h"

#include "engine/core/transform.h"

namespace Engine {

GizmoMatrix GizmoMatrix::Of(const Transform& transform) {
  return {transform.GetPosition(), transform.GetRotation(), transform.LossyScale()};
}

bool GizmoMatrix::IsIdentity() const {
  return Vector3::ExactlyEqual(position, Vector3::Zero()) && Vector3::ExactlyEqual(scale, Vector3::One()) &&
         rotation.x == 0 && rotation.y == 0 && rotation.z == 0 && rotation.w == 1;
}

Vector3 GizmoMatrix::MultiplyPoint(Vector3 point) const {
  // Skipping the rotation for the identity halves the cost of a typical gizmo pass.
  if (IsIdentity()) return point;
  return position + rotation * Vector3::Scale(scale, point);
}

}  // namespace Engine
