#pragma once

#include "engine/math/vector2.h"
#include "game/SharedData/GameEvents/GameEventOf.h"

namespace Tarnwick::SharedData::GameEvents {

/// A game event carrying a 2-vector.
class Vector2GameEvent : public GameEventOf<Engine::Vector2> {};

}  // namespace Tarnwick::SharedData::GameEvents
