#pragma once

#include "game/SharedData/GameEvents/GameEventOf.h"

namespace Tarnwick::SharedData::GameEvents {

/// A game event carrying a bool.
class BoolGameEvent : public GameEventOf<bool> {};

}  // namespace Tarnwick::SharedData::GameEvents
