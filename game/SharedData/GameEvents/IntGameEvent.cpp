/*
 * Registers the int event as a concrete asset type, since level data cannot name the GameEventOf
 * template.
 */
#include "game/SharedData/GameEvents/IntGameEvent.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(Tarnwick::SharedData::GameEvents::IntGameEvent, Engine::Asset) {
  // `Raise` is inherited from GameEventOf<int>.
  type.Method("Raise", &Tarnwick::SharedData::GameEvents::IntGameEvent::Raise);
  type.Menu("Shared Data/Event/Int Game Event", "New Int Game Event", -7798);
}
