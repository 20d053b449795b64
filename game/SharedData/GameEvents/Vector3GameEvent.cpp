/*
 * Registers the 3-vector event as an asset, exposing the inherited `Raise` as a method that
 * reflection can find by name.
 */
#include "game/SharedData/GameEvents/Vector3GameEvent.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(Tarnwick::SharedData::GameEvents::Vector3GameEvent, Engine::Asset) {
  type.Method("Raise", &Tarnwick::SharedData::GameEvents::Vector3GameEvent::Raise);
  type.Menu("Shared Data/Event/Vector3 Game Event", "New Vector3 Game Event", -7698);
}
