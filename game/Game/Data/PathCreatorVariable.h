#pragma once

#include "engine/core/asset.h"
#include "engine/core/ref.h"
#include "engine/paths/path_creator.h"

/// The level's course, shared by every component that names this asset. Filled by a
/// PathCreatorRegisterer; it keeps the last course registered, also after that level is gone
/// (it then reads as missing).
class PathCreatorVariable : public Engine::Asset {
 public:
  Engine::Ref<Engine::PathCreator> value;

  operator Engine::Ref<Engine::PathCreator>() const { return value; }
};
