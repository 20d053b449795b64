#pragma once

#include "game/SharedData/References/RuntimeSetReference.h"
#include "game/SharedData/RuntimeSets/Vector2RuntimeSet.h"

namespace Tarnwick::SharedData::References {

/// A list of 2-vectors typed into the level data, or a Vector2RuntimeSet.
struct Vector2RuntimeSetReference : RuntimeSetReference<RuntimeSets::Vector2RuntimeSet> {
  static constexpr bool kReflectedRecord = true;
};

}  // namespace Tarnwick::SharedData::References
