#pragma once

#include "game/SharedData/RuntimeSets/RuntimeSetReseter.h"
#include "game/SharedData/RuntimeSets/TransformRuntimeSet.h"

namespace Tarnwick::SharedData::RuntimeSets {

/// Empties a TransformRuntimeSet each time it is enabled (execution order -100).
class TransformRuntimeSetReseter : public RuntimeSetReseter<TransformRuntimeSet> {};

}  // namespace Tarnwick::SharedData::RuntimeSets
