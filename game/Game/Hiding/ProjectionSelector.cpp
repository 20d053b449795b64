/*
 * Switches one shared transform variable between two markers. Awake already writes the running
 * marker, so readers find a value before the first SetHiding call, and transformVariable must
 * therefore be wired before Awake.
 */
#include "game/Game/Hiding/ProjectionSelector.h"

#include "engine/core/reflect.h"
#include "engine/core/transform.h"

void ProjectionSelector::SetHiding(bool hiding) {
  transformVariable->value = hiding ? hidingForwardProjection : forwardProjection;
}

void ProjectionSelector::Awake() { transformVariable->value = forwardProjection; }

ENGINE_REFLECT(ProjectionSelector, Engine::Component) {
  type.Field("transformVariable", &ProjectionSelector::transformVariable);
  type.Field("forwardProjection", &ProjectionSelector::forwardProjection);
  type.Field("hidingForwardProjection", &ProjectionSelector::hidingForwardProjection);
  type.Method("SetHiding", &ProjectionSelector::SetHiding);
}
