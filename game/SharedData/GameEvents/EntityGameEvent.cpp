/*
 * Registers the entity event asset, with Raise callable by name and a menu entry of its own.
 */
#include "game/SharedData/GameEvents/EntityGameEvent.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(Tarnwick::SharedData::GameEvents::EntityGameEvent, Engine::Asset) {
  type.Method("Raise", &Tarnwick::SharedData::GameEvents::EntityGameEvent::Raise);
  type.Menu("Shared Data/Event/Entity Game Event", "New Entity Game Event", -7899);
}
