/*
 * Registers the listener's two fields with reflection, which is how level data reaches the event
 * and its response.
 */
#include "game/SharedData/GameEvents/GameEventListener.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(Tarnwick::SharedData::GameEvents::GameEventListener, Engine::Component) {
  type.Field("gameEvent", &Tarnwick::SharedData::GameEvents::GameEventListener::gameEvent);
  type.Field("response", &Tarnwick::SharedData::GameEvents::GameEventListener::response);
}
