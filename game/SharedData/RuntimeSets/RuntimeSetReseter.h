#pragma once
// RuntimeSetReseter<TSet>: empties a runtime set when a scene that uses it starts. Sets outlive
// scenes, so members of an unloaded scene would otherwise stay listed. Reseters run at execution
// order -100, before the registering components of the default order add themselves.
//
// The named reseters below, one for each named set, are this template itself;
// RuntimeSetReseter.cpp declares each name to the engine once, with Engine::Component as its
// base and the order -100.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/SharedData/RuntimeSets/RuntimeSet.h"

namespace Tarnwick::SharedData::RuntimeSets {

template <class TSet>
class RuntimeSetReseter : public Engine::Component {
 public:
  /// Level data: the set to empty. Serialised and meant as private; public because the engine's
  /// reflection reads public members.
  Engine::Ref<TSet> runtimeSet;

  /// Each time the component is enabled, not only the first: clears `runtimeSet->Items` (the list
  /// object stays the same). A missing set is the null-reference error.
  void OnEnable() override { runtimeSet->Items.clear(); }
};

using EntityRuntimeSetReseter = RuntimeSetReseter<EntityRuntimeSet>;
using StringRuntimeSetReseter = RuntimeSetReseter<StringRuntimeSet>;
using TransformRuntimeSetReseter = RuntimeSetReseter<TransformRuntimeSet>;
using Vector2RuntimeSetReseter = RuntimeSetReseter<Vector2RuntimeSet>;
using Vector3RuntimeSetReseter = RuntimeSetReseter<Vector3RuntimeSet>;

}  // namespace Tarnwick::SharedData::RuntimeSets
