#pragma once

#include "engine/core/ref.h"
#include "engine/paths/path_creator.h"
#include "game/SharedData/RuntimeSets/RuntimeSet.h"

/// The level's path components, kept by PathCreatorRuntimeSetRegisterers.
class PathCreatorRuntimeSet : public Tarnwick::SharedData::RuntimeSets::RuntimeSet<Engine::Ref<Engine::PathCreator>> {};
