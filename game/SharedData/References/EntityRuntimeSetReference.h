#pragma once

#include "game/SharedData/References/RuntimeSetReference.h"
#include "game/SharedData/RuntimeSets/EntityRuntimeSet.h"

namespace Tarnwick::SharedData::References {

/// A list of scene entities typed into the level data, or an EntityRuntimeSet.
struct EntityRuntimeSetReference : RuntimeSetReference<RuntimeSets::EntityRuntimeSet> {
  static constexpr bool kReflectedRecord = true;
};

}  // namespace Tarnwick::SharedData::References
