#pragma once

#include "engine/paths/vertex_path.h"
#include "game/SharedData/RuntimeSets/RuntimeSet.h"

/// The baked paths of the level's path components. Vertex paths are not engine objects: each is
/// owned by its path component and listed here by address for as long as that component's
/// registerer is live.
class VertexPathRuntimeSet : public Tarnwick::SharedData::RuntimeSets::RuntimeSet<const Engine::VertexPath*> {};
