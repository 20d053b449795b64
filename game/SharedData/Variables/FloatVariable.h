#pragma once

#include "engine/core/asset.h"

namespace Tarnwick::SharedData::Variables {

/// A float shared by every component that names this asset. Writing it notifies no one: readers
/// see the new value the next time they read it.
class FloatVariable : public Engine::Asset {
 public:
  float value = 0;

  operator float() const { return value; }
};

}  // namespace Tarnwick::SharedData::Variables
