#pragma once

#include <cstdint>

#include "engine/core/asset.h"

namespace Tarnwick::SharedData::Variables {

/// A 32-bit int shared by every component that names this asset.
class IntVariable : public Engine::Asset {
 public:
  int32_t value = 0;

  operator int32_t() const { return value; }
};

}  // namespace Tarnwick::SharedData::Variables
