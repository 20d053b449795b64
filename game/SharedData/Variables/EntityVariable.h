#pragma once

#include "engine/core/asset.h"
#include "engine/core/ref.h"

namespace Engine {
class Entity;
}

namespace Tarnwick::SharedData::Variables {

/// A scene entity shared by every component that names this asset (registerers store one here);
/// none until something is written, and none again once the entity is destroyed.
class EntityVariable : public Engine::Asset {
 public:
  Engine::Ref<Engine::Entity> value;

  operator const Engine::Ref<Engine::Entity>&() const { return value; }
};

}  // namespace Tarnwick::SharedData::Variables
