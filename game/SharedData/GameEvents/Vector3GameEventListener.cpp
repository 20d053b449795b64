/*
 * Registers the 3-vector listener's fields; `gameEvent` is typed as Vector3GameEvent, so an event
 * with other arguments does not fit.
 */
#include "game/SharedData/GameEvents/Vector3GameEventListener.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(Tarnwick::SharedData::GameEvents::Vector3GameEventListener, Engine::Component) {
  type.Field("gameEvent", &Tarnwick::SharedData::GameEvents::Vector3GameEventListener::gameEvent);
  type.Field("response", &Tarnwick::SharedData::GameEvents::Vector3GameEventListener::response);
}
