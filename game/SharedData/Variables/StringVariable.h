#pragma once

#include <string>

#include "engine/core/asset.h"

namespace Tarnwick::SharedData::Variables {

/// A string shared by every component that names this asset; empty until the level data gives it one.
class StringVariable : public Engine::Asset {
 public:
  std::string value;

  operator const std::string&() const { return value; }
};

}  // namespace Tarnwick::SharedData::Variables
