#pragma once

#include "game/SharedData/RuntimeSets/RuntimeSet.h"

namespace Tarnwick::SharedData::RuntimeSets {

/// Points of the moment, as 2-vectors (compared exactly, component by component).
class Vector2RuntimeSet : public RuntimeSet<Engine::Vector2> {};

}  // namespace Tarnwick::SharedData::RuntimeSets
