#include "game/Game/Hiding/WallSetReseter.h"

#include "engine/core/reflect.h"

// The set field and the order come with the base.
ENGINE_REFLECT(WallSetReseter, Tarnwick::SharedData::RuntimeSets::EntityRuntimeSetReseter) {}
