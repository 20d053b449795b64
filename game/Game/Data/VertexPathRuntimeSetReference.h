#pragma once

#include "game/Game/Data/VertexPathRuntimeSet.h"
#include "game/SharedData/References/RuntimeSetReference.h"

/// A list of vertex paths: its own `Constant` list, or the `Items` of a VertexPathRuntimeSet.
/// Vertex paths are not engine objects that level data can name, so `Constant` is filled in code
/// only; level data sets `useConstant` and `Reference`.
struct VertexPathRuntimeSetReference : Tarnwick::SharedData::References::RuntimeSetReference<VertexPathRuntimeSet> {
  static constexpr bool kReflectedRecord = true;
};
