#pragma once

#include "game/SharedData/GameEvents/GameEventOf.h"

namespace Tarnwick::SharedData::GameEvents {

/// A game event carrying a float.
class FloatGameEvent : public GameEventOf<float> {};

}  // namespace Tarnwick::SharedData::GameEvents
