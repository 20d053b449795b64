#pragma once
// RuntimeSetReference<TSet>: a list field that means either its own `Constant` list or the
// `Items` of a runtime set, as the level data chooses. Read only. The named set references
// below, like the game's own, are this template itself; RuntimeSetReference.cpp declares each
// name to the engine once, with DescribeReference.

#include <vector>

#include "engine/core/ref.h"
#include "game/SharedData/References/ScriptableReference.h"
#include "game/SharedData/RuntimeSets/RuntimeSet.h"

namespace Tarnwick::SharedData::References {

template <class TSet>
struct RuntimeSetReference : ScriptableRuntimeSetReference {
  static constexpr bool kReflectedRecord = true;
  using ElementType = typename TSet::ElementType;

  bool useConstant = true;
  std::vector<ElementType> Constant;
  Engine::Ref<TSet> Reference;

  /// `Constant`, or the set's own `Items` (not a copy: later changes show through it), or nullptr
  /// when `useConstant` is false and no set is present.
  const std::vector<ElementType>* Value() const {
    if (useConstant) return &Constant;
    if (const TSet* set = Reference.Get()) return &set->Items;
    return nullptr;
  }
  operator const std::vector<ElementType>*() const { return Value(); }
};

/// Lists of scene entities, transforms, 2-vectors and 3-vectors typed into the level data, or the
/// runtime set of the same elements. Strings have no set reference.
using EntityRuntimeSetReference = RuntimeSetReference<RuntimeSets::EntityRuntimeSet>;
using TransformRuntimeSetReference = RuntimeSetReference<RuntimeSets::TransformRuntimeSet>;
using Vector2RuntimeSetReference = RuntimeSetReference<RuntimeSets::Vector2RuntimeSet>;
using Vector3RuntimeSetReference = RuntimeSetReference<RuntimeSets::Vector3RuntimeSet>;

}  // namespace Tarnwick::SharedData::References
