/*
 * Registers the bool event asset, making Raise callable by name and giving the asset a menu entry.
 */
#include "game/SharedData/GameEvents/BoolGameEvent.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(Tarnwick::SharedData::GameEvents::BoolGameEvent, Engine::Asset) {
  type.Method("Raise", &Tarnwick::SharedData::GameEvents::BoolGameEvent::Raise);
  type.Menu("Shared Data/Event/Bool Game Event", "New Bool Game Event", -7796);
}
