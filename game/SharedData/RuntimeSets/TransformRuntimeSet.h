#pragma once

#include "game/SharedData/RuntimeSets/RuntimeSet.h"

namespace Engine {
class Transform;
}

namespace Tarnwick::SharedData::RuntimeSets {

/// The transforms that exist at the moment (compared by identity).
class TransformRuntimeSet : public RuntimeSet<Engine::Ref<Engine::Transform>> {};

}  // namespace Tarnwick::SharedData::RuntimeSets
