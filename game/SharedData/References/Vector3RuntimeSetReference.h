#pragma once

#include "game/SharedData/References/RuntimeSetReference.h"
#include "game/SharedData/RuntimeSets/Vector3RuntimeSet.h"

namespace Tarnwick::SharedData::References {

/// A list of 3-vectors typed into the level data, or a Vector3RuntimeSet.
struct Vector3RuntimeSetReference : RuntimeSetReference<RuntimeSets::Vector3RuntimeSet> {
  static constexpr bool kReflectedRecord = true;
};

}  // namespace Tarnwick::SharedData::References
