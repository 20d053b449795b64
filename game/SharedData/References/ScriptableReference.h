#pragma once

namespace Tarnwick::SharedData::References {

/// Base of the single-value references: a constant typed into the level data or a variable.
struct ScriptableReference {};

/// Base of the list references: a list typed into the level data or a runtime set.
struct ScriptableRuntimeSetReference {};

}  // namespace Tarnwick::SharedData::References
