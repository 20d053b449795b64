#pragma once

#include "engine/core/asset.h"
#include "engine/math/quaternion.h"

namespace Tarnwick::SharedData::Variables {

/// A rotation shared by every component that names this asset. It starts as the all-zero
/// quaternion, not the identity, until the level data gives it a value.
class QuaternionVariable : public Engine::Asset {
 public:
  Engine::Quaternion value{0, 0, 0, 0};

  operator Engine::Quaternion() const { return value; }
};

}  // namespace Tarnwick::SharedData::Variables
