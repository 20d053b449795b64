#pragma once

#include "game/SharedData/GameEvents/GameEventOf.h"

namespace Tarnwick::SharedData::GameEvents {

/// A game event carrying an int.
class IntGameEvent : public GameEventOf<int> {};

}  // namespace Tarnwick::SharedData::GameEvents
