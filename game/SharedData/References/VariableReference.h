#pragma once
// VariableReference<TValue, TVariable>: the shape every single-value reference shares. A
// component field of this kind means either its own `Constant` or the variable in `Reference`,
// as the level data chooses with `useConstant`; the component reads `Value()` the same way in
// both cases. Concrete references derive from it, add their operators and are reflected with
// DescribeReference.

#include "engine/core/ref.h"
#include "game/SharedData/References/ScriptableReference.h"

namespace Tarnwick::SharedData::References {

template <class TValue, class TVariable>
struct VariableReference : ScriptableReference {
  using ValueType = TValue;
  using VariableType = TVariable;

  /// Level data: true means `Constant`, false means `Reference`.
  bool useConstant = true;
  TValue Constant{};
  Engine::Ref<TVariable> Reference;

  /// `Constant`, or the variable's value, or the value type's default when no variable is present.
  /// Never fails.
  TValue Value() const {
    if (useConstant) return Constant;
    if (const TVariable* variable = Reference.Get()) return variable->value;
    return TValue{};
  }
  operator TValue() const { return Value(); }

 protected:
  /// Writes into `Constant`, or into the variable; ignored when no variable is present.
  void Write(TValue value) {
    if (useConstant)
      Constant = value;
    else if (TVariable* variable = Reference.Get())
      variable->value = value;
  }
  /// The variable itself, read directly: a missing one is an authoring error.
  TVariable& RequireVariable() const { return Reference.Require(); }
  /// What the operators that bypass the fallback read and write: `Constant`, or the variable's
  /// value itself, so that a missing variable is the null-reference error.
  TValue& DirectValue() { return useConstant ? Constant : RequireVariable().value; }
  const TValue& DirectValue() const { return useConstant ? Constant : RequireVariable().value; }
};

}  // namespace Tarnwick::SharedData::References
