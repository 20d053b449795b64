#pragma once
// VariableReference<TValue, TVariable>: the shape every single-value reference shares. A
// component field of this kind means either its own `Constant` or the variable in `Reference`,
// as the level data chooses with `useConstant`; the component reads `Value()` the same way in
// both cases. The named references below, like the game's own, are this template itself;
// BoolReference, IntReference and FloatReference derive from it for their operators.
// VariableReference.cpp declares each name to the engine once, with DescribeReference.

#include <string>

#include "engine/core/ref.h"
#include "game/SharedData/References/ScriptableReference.h"
#include "game/SharedData/Variables/Variable.h"

namespace Tarnwick::SharedData::References {

/// Values that name an engine object (Engine::Ref): a reference to one can hand out the target.
template <class T>
concept Handle = requires(const T& handle) {
  handle.Require();
};

template <class TValue, class TVariable>
struct VariableReference : ScriptableReference {
  static constexpr bool kReflectedRecord = true;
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

  /// Writes into `Constant` or the variable; ignored when `useConstant` is false and no variable
  /// is present.
  void SetValue(TValue value) {
    if (useConstant)
      Constant = value;
    else if (TVariable* variable = Reference.Get())
      variable->value = value;
  }

  /// The object itself, for references to objects. A missing one (or a missing variable) is an
  /// authoring error: it throws Engine::NullReferenceError for the handle that is empty.
  auto& Require() const requires Handle<TValue> { return DirectValue().Require(); }

 protected:
  /// The variable itself, read directly: a missing one is an authoring error.
  TVariable& RequireVariable() const { return Reference.Require(); }
  /// What the operators that bypass the fallback read and write: `Constant`, or the variable's
  /// value itself, so that a missing variable is the null-reference error.
  TValue& DirectValue() { return useConstant ? Constant : RequireVariable().value; }
  const TValue& DirectValue() const { return useConstant ? Constant : RequireVariable().value; }
};

/// A scene entity, or a transform: none without a variable.
using EntityReference = VariableReference<Engine::Ref<Engine::Entity>, Variables::EntityVariable>;
using TransformReference = VariableReference<Engine::Ref<Engine::Transform>, Variables::TransformVariable>;
/// Empty, (0, 0) and (0, 0, 0) without a variable.
using StringReference = VariableReference<std::string, Variables::StringVariable>;
using Vector2Reference = VariableReference<Engine::Vector2, Variables::Vector2Variable>;
using Vector3Reference = VariableReference<Engine::Vector3, Variables::Vector3Variable>;
/// A rotation: its `Constant`, and its `Value()` without a variable, are the identity rotation
/// (unlike the all-zero variable).
using QuaternionReference = VariableReference<Engine::Quaternion, Variables::QuaternionVariable>;

}  // namespace Tarnwick::SharedData::References
