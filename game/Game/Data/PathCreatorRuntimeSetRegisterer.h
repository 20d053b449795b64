#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/paths/path_creator.h"
#include "game/Game/Data/PathCreatorRuntimeSet.h"
#include "game/Game/Data/VertexPathRuntimeSet.h"

/// Lists its entity's path component, and that component's vertex path, while it is live.
class PathCreatorRuntimeSetRegisterer : public Engine::Component {
 public:
  Engine::Ref<PathCreatorRuntimeSet> pathCreatorRuntimeSet;
  Engine::Ref<VertexPathRuntimeSet> vertexPathRuntimeSet;
  /// The entity's path component, found on creation. Public so that an entity without one is
  /// named in the error line.
  Engine::Ref<Engine::PathCreator> pathCreator;

  /// Finds the entity's path component.
  void Awake() override;
  /// Adds the path component, then its vertex path.
  void OnEnable() override;
  /// Removes both, in the same order.
  void OnDisable() override;

 private:
  const Engine::VertexPath* vertexPath_ = nullptr;  // as added, so that it leaves even if its owner went first
};
