#pragma once

#include "engine/math/quaternion.h"
#include "game/SharedData/GameEvents/GameEventOf.h"

namespace Tarnwick::SharedData::GameEvents {

/// A game event carrying a quaternion.
class QuaternionGameEvent : public GameEventOf<Engine::Quaternion> {};

}  // namespace Tarnwick::SharedData::GameEvents
