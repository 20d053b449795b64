/*
 * Registers the 2-vector event under its own menu path, with the `Raise` that its GameEventOf base
 * supplies.
 */
#include "game/SharedData/GameEvents/Vector2GameEvent.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(Tarnwick::SharedData::GameEvents::Vector2GameEvent, Engine::Asset) {
  type.Method("Raise", &Tarnwick::SharedData::GameEvents::Vector2GameEvent::Raise);
  type.Menu("Shared Data/Event/Vector2 Game Event", "New Vector2 Game Event", -7699);
}
