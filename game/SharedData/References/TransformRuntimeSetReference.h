#pragma once

#include "game/SharedData/References/RuntimeSetReference.h"
#include "game/SharedData/RuntimeSets/TransformRuntimeSet.h"

namespace Tarnwick::SharedData::References {

/// A list of transforms typed into the level data, or a TransformRuntimeSet.
struct TransformRuntimeSetReference : RuntimeSetReference<RuntimeSets::TransformRuntimeSet> {
  static constexpr bool kReflectedRecord = true;
};

}  // namespace Tarnwick::SharedData::References
