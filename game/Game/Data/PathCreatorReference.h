#pragma once

#include "game/Game/Data/PathCreatorVariable.h"
#include "game/SharedData/References/VariableReference.h"

/// A course field: its own `Constant` path component, or the one in a PathCreatorVariable.
struct PathCreatorReference
    : Tarnwick::SharedData::References::VariableReference<Engine::Ref<Engine::PathCreator>, PathCreatorVariable> {
  static constexpr bool kReflectedRecord = true;

  /// Writes into `Constant` or the variable; ignored when `useConstant` is false and no variable
  /// is present.
  void SetValue(Engine::Ref<Engine::PathCreator> value) { Write(value); }
  /// The course itself. A missing one (or a missing variable) is an authoring error: it throws
  /// Engine::NullReferenceError for the handle that is empty.
  Engine::PathCreator& Require() const { return useConstant ? Constant.Require() : RequireVariable().value.Require(); }
};
