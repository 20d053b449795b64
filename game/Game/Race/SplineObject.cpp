/*
 * Snaps an entity to the nearest point of a course, turns it along the path and stores the
 * matching path time. UpdatePosition does this and remembers where it left the entity.
 * OnEditorEnable fills in a missing course from the entity or its ancestors.
 */
#include "game/Game/Race/SplineObject.h"

#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/paths/path_creator.h"

Engine::Vector3 SplineObject::ProjectOnPath(Engine::Vector3 position) const {
  return pathCreator->GetVertexPath().GetClosestPointOnPath(position);
}

// Turns the offset by the entity's present rotation, not by the path's at the projected point.
Engine::Vector3 SplineObject::Project(Engine::Vector3 position) const {
  return ProjectOnPath(position) + GetTransform().GetRotation() * offset;
}

void SplineObject::UpdatePosition(bool forceUpdate) {
  if (!pathCreator) return;
  Engine::Transform& transform = GetTransform();
  const Engine::Vector3 position = transform.GetPosition();
  // Without this test, an offset along the path would carry the object further on each call, since
  // its placed position would be projected again.
  if (position == previousPosition && !forceUpdate) return;
  const Engine::VertexPath& path = pathCreator->GetVertexPath();
  t = path.GetClosestTimeOnPath(position);
  // The path's frame has +x on the course's up side (see VertexPath::GetRotation): the roll
  // stands the object upright, facing along the course, before its own extra rotation.
  const Engine::Quaternion rotation = path.GetRotation(t, Engine::EndOfPathInstruction::Loop) *
                                      Engine::Quaternion::Euler(0, 0, -90) * Engine::Quaternion::Euler(rotationOffset);
  // The rotation includes rotationOffset, so changing that also moves an object with a nonzero
  // offset.
  const Engine::Vector3 placed = path.GetPointAtTime(t, Engine::EndOfPathInstruction::Loop) + rotation * offset;
  transform.SetPositionAndRotation(placed, rotation);
  previousPosition = placed;
}

void SplineObject::OnEditorEnable() {
  if (!pathCreator) pathCreator = GetEntity().GetComponentInParent<Engine::PathCreator>();
}

// UpdatePosition does not test the enabled state, so it still works afterwards.
void SplineObject::OnEnable() { SetEnabled(false); }

ENGINE_REFLECT(SplineObject, Engine::Component) {
  type.Field("pathCreator", &SplineObject::pathCreator);
  type.Field("offset", &SplineObject::offset);
  type.Field("rotationOffset", &SplineObject::rotationOffset);
  type.Field("T", &SplineObject::t);
  type.Field("previousPosition", &SplineObject::previousPosition);
}
