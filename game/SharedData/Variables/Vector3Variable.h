#pragma once

#include "engine/core/asset.h"
#include "engine/math/vector3.h"

namespace Tarnwick::SharedData::Variables {

/// A 3-vector shared by every component that names this asset; (0, 0, 0) until set.
class Vector3Variable : public Engine::Asset {
 public:
  Engine::Vector3 value;

  operator Engine::Vector3() const { return value; }
};

}  // namespace Tarnwick::SharedData::Variables
