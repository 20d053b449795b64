#pragma once

#include "game/SharedData/References/VariableReference.h"
#include "game/SharedData/Variables/EntityVariable.h"

namespace Tarnwick::SharedData::References {

/// A scene-entity field that means its `Constant` or an EntityVariable; none without a variable.
struct EntityReference : VariableReference<Engine::Ref<Engine::Entity>, Variables::EntityVariable> {
  static constexpr bool kReflectedRecord = true;
};

}  // namespace Tarnwick::SharedData::References
