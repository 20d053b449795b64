#pragma once

#include "game/SharedData/GameEvents/GameEventOf.h"

namespace Engine {
class Entity;
}

namespace Tarnwick::SharedData::GameEvents {

/// A game event carrying a scene entity (nullptr for none).
class EntityGameEvent : public GameEventOf<Engine::Entity*> {};

}  // namespace Tarnwick::SharedData::GameEvents
