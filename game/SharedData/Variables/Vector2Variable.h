#pragma once

#include "engine/core/asset.h"
#include "engine/math/vector2.h"

namespace Tarnwick::SharedData::Variables {

/// A 2-vector shared by every component that names this asset; (0, 0) until set.
class Vector2Variable : public Engine::Asset {
 public:
  Engine::Vector2 value;

  operator Engine::Vector2() const { return value; }
};

}  // namespace Tarnwick::SharedData::Variables
