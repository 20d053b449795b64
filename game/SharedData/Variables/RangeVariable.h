#pragma once

#include "game/SharedData/Variables/FloatVariable.h"

namespace Tarnwick::SharedData::Variables {

/// A FloatVariable with bounds for the level designer: it stands wherever a FloatVariable is
/// expected, and there only `value` counts. No code reads `min` or `max`.
class RangeVariable : public FloatVariable {
 public:
  float min = 0;
  float max = 0;
};

}  // namespace Tarnwick::SharedData::Variables
