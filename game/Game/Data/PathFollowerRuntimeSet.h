#pragma once

#include "engine/core/ref.h"
#include "game/SharedData/RuntimeSets/RuntimeSet.h"

class PathFollower;

/// The runners taking part, kept by PathFollowerRuntimeSetRegisterers: a runner is listed while
/// its entity is active, in the order the runners became active.
class PathFollowerRuntimeSet : public Tarnwick::SharedData::RuntimeSets::RuntimeSet<Engine::Ref<PathFollower>> {};
