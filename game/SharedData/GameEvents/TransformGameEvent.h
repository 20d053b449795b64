#pragma once

#include "game/SharedData/GameEvents/GameEventOf.h"

namespace Engine {
class Transform;
}

namespace Tarnwick::SharedData::GameEvents {

/// A game event carrying a transform (nullptr for none).
class TransformGameEvent : public GameEventOf<Engine::Transform*> {};

}  // namespace Tarnwick::SharedData::GameEvents
