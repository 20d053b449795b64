/*
 * Folds a path time into 0..1, returning times already inside unchanged.
 */
#include "engine/paths/end_of_path_instruction.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float ApplyEndOfPathInstruction(float t, EndOfPathInstruction instruction) {
  if (t >= 0 && t <= 1) return t;
  switch (instruction) {
    case EndOfPathInstruction::Loop:
      // ceil keeps whole times at the end: 2 gives 2 - 2 + 1 = 1.
      return t > 1 ? t - std::ceil(t) + 1 : t - std::floor(t);
    case EndOfPathInstruction::Reverse: {
      // The bounce repeats every 2: -1.25 becomes 1.25, then 0.75.
      const float r = std::fmod(std::fabs(t), 2.0f);
      return r > 1 ? 2 - r : r;
    }
    case EndOfPathInstruction::Stop:
      break;
  }
  return std::clamp(t, 0.0f, 1.0f);
}

}  // namespace Engine
