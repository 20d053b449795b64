#pragma once

#include "game/Game/Data/PathFollowerRuntimeSet.h"
#include "game/SharedData/References/RuntimeSetReference.h"

/// A list of runners: its own `Constant` list, or the `Items` of a PathFollowerRuntimeSet.
struct PathFollowerRuntimeSetReference : Tarnwick::SharedData::References::RuntimeSetReference<PathFollowerRuntimeSet> {
  static constexpr bool kReflectedRecord = true;
};
