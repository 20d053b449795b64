#pragma once

#include "game/Game/Data/PathFollowerVariable.h"
#include "game/Game/Race/PathFollower.h"
#include "game/SharedData/References/VariableReference.h"

/// A runner field: its own `Constant` path follower, or the one in a PathFollowerVariable.
struct PathFollowerReference
    : Tarnwick::SharedData::References::VariableReference<Engine::Ref<PathFollower>, PathFollowerVariable> {
  static constexpr bool kReflectedRecord = true;

  /// Writes into `Constant` or the variable; ignored when `useConstant` is false and no variable
  /// is present.
  void SetValue(Engine::Ref<PathFollower> value) { Write(value); }
  /// The follower itself. A missing one (or a missing variable) is an authoring error: it throws
  /// Engine::NullReferenceError for the handle that is empty.
  PathFollower& Require() const { return useConstant ? Constant.Require() : RequireVariable().value.Require(); }
};
