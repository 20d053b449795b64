#pragma once

#include "game/Game/Data/PathCreatorRuntimeSet.h"
#include "game/SharedData/References/RuntimeSetReference.h"

/// A list of path components: its own `Constant` list, or the `Items` of a PathCreatorRuntimeSet.
struct PathCreatorRuntimeSetReference : Tarnwick::SharedData::References::RuntimeSetReference<PathCreatorRuntimeSet> {
  static constexpr bool kReflectedRecord = true;
};
