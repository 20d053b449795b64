#pragma once

#include "game/SharedData/RuntimeSets/RuntimeSetReseter.h"
#include "game/SharedData/RuntimeSets/Vector3RuntimeSet.h"

namespace Tarnwick::SharedData::RuntimeSets {

/// Empties a Vector3RuntimeSet each time it is enabled (execution order -100).
class Vector3RuntimeSetReseter : public RuntimeSetReseter<Vector3RuntimeSet> {};

}  // namespace Tarnwick::SharedData::RuntimeSets
