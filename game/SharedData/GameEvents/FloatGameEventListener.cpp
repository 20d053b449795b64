/*
 * Registers the float listener's event and response for level data, while GameEventListenerOf
 * supplies the relaying.
 */
#include "game/SharedData/GameEvents/FloatGameEventListener.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(Tarnwick::SharedData::GameEvents::FloatGameEventListener, Engine::Component) {
  type.Field("gameEvent", &Tarnwick::SharedData::GameEvents::FloatGameEventListener::gameEvent);
  type.Field("response", &Tarnwick::SharedData::GameEvents::FloatGameEventListener::response);
}
