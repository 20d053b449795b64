#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/Game/Data/RaceData.h"

/// Lists the vertex path of its entity's path component while it is live.
class VertexPathRuntimeSetRegisterer : public Engine::Component {
 public:
  Engine::Ref<VertexPathRuntimeSet> vertexPathRuntimeSet;

  /// Adds the vertex path of the entity's path component as it is at that moment; an entity
  /// without a path component is an authoring error.
  void OnEnable() override;
  /// Removes the vertex path it added.
  void OnDisable() override;

 private:
  const Engine::VertexPath* vertexPath_ = nullptr;
};
