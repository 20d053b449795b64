#pragma once

#include <string>

#include "game/SharedData/GameEvents/GameEventOf.h"

namespace Tarnwick::SharedData::GameEvents {

/// A game event carrying a string.
class StringGameEvent : public GameEventOf<std::string> {};

}  // namespace Tarnwick::SharedData::GameEvents
