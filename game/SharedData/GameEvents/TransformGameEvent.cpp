/*
 * Registers the transform event, whose inherited `Raise` passes on the pointer itself, so
 * listeners receive the same transform.
 */
#include "game/SharedData/GameEvents/TransformGameEvent.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(Tarnwick::SharedData::GameEvents::TransformGameEvent, Engine::Asset) {
  type.Method("Raise", &Tarnwick::SharedData::GameEvents::TransformGameEvent::Raise);
  type.Menu("Shared Data/Event/Transform Game Event", "New Transform Game Event", -7898);
}
