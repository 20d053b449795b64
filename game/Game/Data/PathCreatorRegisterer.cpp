/*
 * Publishes the entity's path component through a shared variable asset; readers find this course
 * there only after Awake has run.
 */
#include "game/Game/Data/PathCreatorRegisterer.h"

#include "engine/core/entity.h"
#include "engine/core/reflect.h"

void PathCreatorRegisterer::Awake() { pathCreatorVariable->value = GetEntity().GetComponent<Engine::PathCreator>(); }

ENGINE_REFLECT(PathCreatorRegisterer, Engine::Component) {
  type.Field("pathCreatorVariable", &PathCreatorRegisterer::pathCreatorVariable);
}
