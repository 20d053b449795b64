/*
 * Registers the float event asset, so that Raise can be found by name, and adds its menu entry.
 */
#include "game/SharedData/GameEvents/FloatGameEvent.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(Tarnwick::SharedData::GameEvents::FloatGameEvent, Engine::Asset) {
  type.Method("Raise", &Tarnwick::SharedData::GameEvents::FloatGameEvent::Raise);
  type.Menu("Shared Data/Event/Float Game Event", "New Float Game Event", -7797);
}
