#pragma once
// The registerers: components that make a component of their own entity reachable by others.
// Registerer<TComponent> publishes it in a variable (the transform of a marker, the course, the
// player's runner); RuntimeSetRegisterer<TComponent> lists it in a runtime set while the
// registerer is live. TransformRegisterer below, like the game's own registerers, is one of these
// templates itself or derives from one. Their members carry the same names in every
// instantiation (`variable`, `runtimeSet`, `component`); the reflection gives each the field name
// its level data uses ("transformVariable", "pathFollower", ...).

#include "engine/core/component.h"
#include "engine/core/entity.h"
#include "engine/core/ref.h"
#include "game/SharedData/RuntimeSets/RuntimeSet.h"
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

/// A member whose entity is deactivated leaves the set, and joins it again at the end when
/// reactivated.
template <class TComponent>
class RuntimeSetRegisterer : public Engine::Component {
 public:
  /// Level data: the set to join. Serialised and meant as private; public because the engine's
  /// reflection reads public members.
  Engine::Ref<RuntimeSets::RuntimeSet<Engine::Ref<TComponent>>> runtimeSet;
  /// The entity's component, found on creation. Public so that an entity without one is named in
  /// the error line.
  Engine::Ref<TComponent> component;

  /// Finds the entity's component.
  void Awake() override { component = GetEntity().template GetComponent<TComponent>(); }
  /// Adds the component. A missing one would be listed as an empty entry that every reader trips
  /// over later, so it is the null-reference error instead, as is a missing set.
  void OnEnable() override {
    component.Require();
    runtimeSet->Add(component);
  }
  /// Removes it.
  void OnDisable() override { runtimeSet->Remove(component); }
};

/// Publishes its entity's transform in a TransformVariable.
using TransformRegisterer = Registerer<Engine::Transform>;

}  // namespace Tarnwick::SharedData::Registerers
