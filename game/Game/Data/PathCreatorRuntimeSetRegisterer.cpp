/*
 * Lists the entity's path component and its vertex path in two shared sets between OnEnable and
 * OnDisable, using the handle Awake found.
 */
#include "game/Game/Data/PathCreatorRuntimeSetRegisterer.h"

#include <utility>

#include "engine/core/entity.h"
#include "engine/core/reflect.h"

void PathCreatorRuntimeSetRegisterer::Awake() { pathCreator = GetEntity().GetComponent<Engine::PathCreator>(); }

void PathCreatorRuntimeSetRegisterer::OnEnable() {
  // Throws on a missing path component before either set is touched, so no half-made entry is
  // left.
  Engine::PathCreator& creator = pathCreator.Require();
  pathCreatorRuntimeSet->Add(pathCreator);
  vertexPath_ = &creator.GetVertexPath();
  vertexPathRuntimeSet->Add(vertexPath_);
}

void PathCreatorRuntimeSetRegisterer::OnDisable() {
  pathCreatorRuntimeSet->Remove(pathCreator);
  // Clears the stored pointer as it is removed, so it does not linger after disabling.
  vertexPathRuntimeSet->Remove(std::exchange(vertexPath_, nullptr));
}

ENGINE_REFLECT(PathCreatorRuntimeSetRegisterer, Engine::Component) {
  type.Field("pathCreatorRuntimeSet", &PathCreatorRuntimeSetRegisterer::pathCreatorRuntimeSet);
  type.Field("vertexPathRuntimeSet", &PathCreatorRuntimeSetRegisterer::vertexPathRuntimeSet);
  type.Field("pathCreator", &PathCreatorRuntimeSetRegisterer::pathCreator);
}
