/*
 * Puts the address of a baked path into the shared set on enable and takes that same address out
 * on disable.
 */
#include "game/Game/Data/VertexPathRuntimeSetRegisterer.h"

#include <utility>

#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/paths/path_creator.h"

void VertexPathRuntimeSetRegisterer::OnEnable() {
  const Engine::Ref<Engine::PathCreator> creator = GetEntity().GetComponent<Engine::PathCreator>();
  vertexPath_ = &creator->GetVertexPath();
  vertexPathRuntimeSet->Add(vertexPath_);
}

// Uses the remembered address instead of asking the creator again, so the entry removed is the one
// that was added; the exchange leaves the field null.
void VertexPathRuntimeSetRegisterer::OnDisable() { vertexPathRuntimeSet->Remove(std::exchange(vertexPath_, nullptr)); }

ENGINE_REFLECT(VertexPathRuntimeSetRegisterer, Engine::Component) {
  type.Field("vertexPathRuntimeSet", &VertexPathRuntimeSetRegisterer::vertexPathRuntimeSet);
}
