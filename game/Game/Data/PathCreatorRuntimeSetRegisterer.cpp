/*
 * Keeps a path component and its vertex path listed in two sets while enabled, remembering the
 * listed address for removal.
 */
#include "game/Game/Data/PathCreatorRuntimeSetRegisterer.h"

#include <utility>

#include "engine/core/reflect.h"

void PathCreatorRuntimeSetRegisterer::OnEnable() {
  RuntimeSetRegisterer::OnEnable();
  vertexPath_ = &component->GetVertexPath();
  vertexPathRuntimeSet->Add(vertexPath_);
}

void PathCreatorRuntimeSetRegisterer::OnDisable() {
  RuntimeSetRegisterer::OnDisable();
  // Removes the remembered address without asking the component for it again, and clears the
  // member in the same step.
  vertexPathRuntimeSet->Remove(std::exchange(vertexPath_, nullptr));
}

ENGINE_REFLECT(PathCreatorRuntimeSetRegisterer, Engine::Component) {
  type.Field("pathCreatorRuntimeSet", &PathCreatorRuntimeSetRegisterer::runtimeSet);
  type.Field("vertexPathRuntimeSet", &PathCreatorRuntimeSetRegisterer::vertexPathRuntimeSet);
  type.Field("pathCreator", &PathCreatorRuntimeSetRegisterer::component);
}
