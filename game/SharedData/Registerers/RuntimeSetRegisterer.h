#pragma once
// RuntimeSetRegisterer<TComponent>: lists a component of its own entity in a runtime set while
// the registerer is live: a member whose entity is deactivated leaves the set, and joins it again
// at the end when reactivated. The game's registerers are this template or derive from it; the
// members are `runtimeSet` and `component` in every instantiation, and the reflection gives them
// the field names the level data uses.

#include "engine/core/component.h"
#include "engine/core/entity.h"
#include "engine/core/ref.h"
#include "game/SharedData/RuntimeSets/RuntimeSet.h"

namespace Tarnwick::SharedData::Registerers {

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

}  // namespace Tarnwick::SharedData::Registerers
