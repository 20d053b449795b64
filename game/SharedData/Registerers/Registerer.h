#pragma once
// Registerer<TComponent>: publishes a component of its own entity in a variable so that others
// can reach it (the transform of a marker, the course, the player's runner). TransformRegisterer
// below, like the game's own registerers, is this template itself. The member is `variable` in
// every instantiation; the reflection gives it the field name the level data uses
// ("transformVariable").

#include "engine/core/component.h"
#include "engine/core/entity.h"
#include "engine/core/ref.h"
#include "game/SharedData/Variables/Variable.h"

namespace Tarnwick::SharedData::Registerers {

template <class TComponent>
class Registerer : public Engine::Component {
 public:
  /// Level data: where the component goes. Serialised and meant as private; public because the
  /// engine's reflection reads public members.
  Engine::Ref<Variables::Variable<Engine::Ref<TComponent>>> variable;

  /// On creation: writes the entity's component (none when it has none) into `variable`. It is
  /// never cleared, also not on disabling or destruction, so the last registerer created wins. A
  /// missing variable is the null-reference error.
  void Awake() override { variable->value = GetEntity().template GetComponent<TComponent>(); }
};

/// Publishes its entity's transform in a TransformVariable.
using TransformRegisterer = Registerer<Engine::Transform>;

}  // namespace Tarnwick::SharedData::Registerers
