/*
 * Publishes the entity's PathFollower through a shared variable asset during Awake, replacing
 * whatever runner the variable held before.
 */
#include "game/Game/Data/PathFollowerRegisterer.h"

#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "game/Game/Race/PathFollower.h"

void PathFollowerRegisterer::Awake() { pathFollowerVariable->value = GetEntity().GetComponent<PathFollower>(); }

ENGINE_REFLECT(PathFollowerRegisterer, Engine::Component) {
  type.Field("pathFollowerVariable", &PathFollowerRegisterer::pathFollowerVariable);
}
