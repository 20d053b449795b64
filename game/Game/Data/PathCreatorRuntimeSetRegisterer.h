#pragma once

#include "engine/core/ref.h"
#include "engine/paths/path_creator.h"
#include "game/Game/Data/RaceData.h"

/// Lists its entity's path component, and that component's vertex path, while it is live.
class PathCreatorRuntimeSetRegisterer
    : public Tarnwick::SharedData::Registerers::RuntimeSetRegisterer<Engine::PathCreator> {
 public:
  Engine::Ref<VertexPathRuntimeSet> vertexPathRuntimeSet;

  /// Adds the path component, then its vertex path.
  void OnEnable() override;
  /// Removes both, in the same order.
  void OnDisable() override;

 private:
  const Engine::VertexPath* vertexPath_ = nullptr;  // as added, so that it leaves even if its owner went first
};
