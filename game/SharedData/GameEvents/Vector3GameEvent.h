#pragma once

#include "engine/math/vector3.h"
#include "game/SharedData/GameEvents/GameEventOf.h"

namespace Tarnwick::SharedData::GameEvents {

/// A game event carrying a 3-vector.
class Vector3GameEvent : public GameEventOf<Engine::Vector3> {};

}  // namespace Tarnwick::SharedData::GameEvents
