#pragma once
// RuntimeSetReference<TSet>: a list field that means either its own `Constant` list or the
// `Items` of a runtime set, as the level data chooses. Read only.

#include <vector>

#include "engine/core/ref.h"
#include "game/SharedData/References/ScriptableReference.h"

namespace Tarnwick::SharedData::References {

template <class TSet>
struct RuntimeSetReference : ScriptableRuntimeSetReference {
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

}  // namespace Tarnwick::SharedData::References
