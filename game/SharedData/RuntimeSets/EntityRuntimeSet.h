#pragma once

#include "game/SharedData/RuntimeSets/RuntimeSet.h"

namespace Engine {
class Entity;
}

namespace Tarnwick::SharedData::RuntimeSets {

/// The scene entities that exist at the moment (compared by identity).
class EntityRuntimeSet : public RuntimeSet<Engine::Ref<Engine::Entity>> {};

}  // namespace Tarnwick::SharedData::RuntimeSets
