#pragma once

#include <string>

#include "game/SharedData/RuntimeSets/RuntimeSet.h"

namespace Tarnwick::SharedData::RuntimeSets {

/// Strings that exist at the moment (compared character by character).
class StringRuntimeSet : public RuntimeSet<std::string> {};

}  // namespace Tarnwick::SharedData::RuntimeSets
