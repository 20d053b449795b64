#pragma once

#include "engine/core/reflect.h"

namespace Tarnwick::SharedData::References {

/// Base of the single-value references: a constant typed into the level data or a variable.
struct ScriptableReference {};

/// Base of the list references: a list typed into the level data or a runtime set.
struct ScriptableRuntimeSetReference {};

/// Reflects the three fields every reference has, in their order: `useConstant`, `Constant`,
/// `Reference`.
template <class R>
void DescribeReference(Engine::TypeBuilder<R>& type) {
  type.Field("useConstant", &R::useConstant);
  type.Field("Constant", &R::Constant);
  type.Field("Reference", &R::Reference);
}

}  // namespace Tarnwick::SharedData::References
