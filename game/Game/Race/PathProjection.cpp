/*
 * Places a marker once by asking the runner found in Awake to project it onto the course.
 */
#include "game/Game/Race/PathProjection.h"

#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/core/transform.h"
#include "game/CommonTools/Utils/ExecuteAfterAttribute.h"

void PathProjection::Awake() { pathFollower = GetEntity().GetComponentInParent<PathFollower>(); }

void PathProjection::Start() {
  // Overwrites the authored lateralDistance with the runner's measured one.
  if (autoLateralDistance) lateralDistance = pathFollower->GetSignedDistanceFromPath();
  GetTransform().SetPosition(pathFollower->ProjectOnPath(projectionDistance, lateralDistance));
}

ENGINE_REFLECT(PathProjection, Engine::Component) {
  type.Field("projectionDistance", &PathProjection::projectionDistance);
  type.Field("autoLateralDistance", &PathProjection::autoLateralDistance);
  type.Field("lateralDistance", &PathProjection::lateralDistance);
  type.Field("pathFollower", &PathProjection::pathFollower);
  // PathFollower::Start sets the course, time and direction that Start reads; run earlier, the
  // projection would have no course.
  Tarnwick::Utils::ExecuteAfterAttribute::Of<PathFollower>().ApplyTo(type);
}
