#pragma once

#include "game/SharedData/RuntimeSets/RuntimeSet.h"

namespace Tarnwick::SharedData::RuntimeSets {

/// Points of the moment, as 3-vectors (compared exactly, component by component).
class Vector3RuntimeSet : public RuntimeSet<Engine::Vector3> {};

}  // namespace Tarnwick::SharedData::RuntimeSets
