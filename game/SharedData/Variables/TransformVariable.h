#pragma once

#include "engine/core/asset.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace Tarnwick::SharedData::Variables {

/// A transform shared by every component that names this asset (a target, a camera anchor).
class TransformVariable : public Engine::Asset {
 public:
  Engine::Ref<Engine::Transform> value;

  operator Engine::Ref<Engine::Transform>() const { return value; }
};

}  // namespace Tarnwick::SharedData::Variables
