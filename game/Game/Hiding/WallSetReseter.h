#pragma once

#include "game/SharedData/RuntimeSets/RuntimeSetReseter.h"

/// Empties the walls set each time it is enabled. It inherits the reseters' execution order -100,
/// so that it runs before the level's walls list themselves.
class WallSetReseter : public Tarnwick::SharedData::RuntimeSets::EntityRuntimeSetReseter {};
