#pragma once

#include "game/SharedData/RuntimeSets/EntityRuntimeSet.h"
#include "game/SharedData/RuntimeSets/RuntimeSetReseter.h"

namespace Tarnwick::SharedData::RuntimeSets {

/// Empties a EntityRuntimeSet each time it is enabled (execution order -100).
class EntityRuntimeSetReseter : public RuntimeSetReseter<EntityRuntimeSet> {};

}  // namespace Tarnwick::SharedData::RuntimeSets
