#pragma once

#include "engine/core/asset.h"
#include "engine/core/ref.h"

namespace Engine {
class Transform;
}

namespace Tarnwick::SharedData::Variables {

/// A transform shared by every component that names this asset (TransformRegisterer stores one
/// here); none until something is written, and none again once its entity is destroyed.
class TransformVariable : public Engine::Asset {
 public:
  Engine::Ref<Engine::Transform> value;

  operator const Engine::Ref<Engine::Transform>&() const { return value; }
};

}  // namespace Tarnwick::SharedData::Variables
