#pragma once

#include "game/SharedData/RuntimeSets/RuntimeSetReseter.h"
#include "game/SharedData/RuntimeSets/Vector2RuntimeSet.h"

namespace Tarnwick::SharedData::RuntimeSets {

/// Empties a Vector2RuntimeSet each time it is enabled (execution order -100).
class Vector2RuntimeSetReseter : public RuntimeSetReseter<Vector2RuntimeSet> {};

}  // namespace Tarnwick::SharedData::RuntimeSets
