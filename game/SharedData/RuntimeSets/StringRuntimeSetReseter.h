#pragma once

#include "game/SharedData/RuntimeSets/RuntimeSetReseter.h"
#include "game/SharedData/RuntimeSets/StringRuntimeSet.h"

namespace Tarnwick::SharedData::RuntimeSets {

/// Empties a StringRuntimeSet each time it is enabled (execution order -100).
class StringRuntimeSetReseter : public RuntimeSetReseter<StringRuntimeSet> {};

}  // namespace Tarnwick::SharedData::RuntimeSets
