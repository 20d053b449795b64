/*
 * Registers the string event, whose inherited `Raise` takes its argument by value and copies it
 * for each listener.
 */
#include "game/SharedData/GameEvents/StringGameEvent.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(Tarnwick::SharedData::GameEvents::StringGameEvent, Engine::Asset) {
  type.Method("Raise", &Tarnwick::SharedData::GameEvents::StringGameEvent::Raise);
  type.Menu("Shared Data/Event/String Game Event", "New String Game Event", -7799);
}
