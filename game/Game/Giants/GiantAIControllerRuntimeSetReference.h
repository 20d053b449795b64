#pragma once

#include "game/Game/Giants/GiantAIControllerRuntimeSet.h"
#include "game/SharedData/References/RuntimeSetReference.h"

/// A list of giants: its own `Constant` list, or the `Items` of a GiantAIControllerRuntimeSet.
struct GiantAIControllerRuntimeSetReference
    : Tarnwick::SharedData::References::RuntimeSetReference<GiantAIControllerRuntimeSet> {
  static constexpr bool kReflectedRecord = true;
};
