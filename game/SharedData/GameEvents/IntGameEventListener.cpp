/*
 * Registers the int listener with Engine::Component as its base, leaving out the generic
 * GameEventListenerOf<int> that lies between them.
 */
#include "game/SharedData/GameEvents/IntGameEventListener.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(Tarnwick::SharedData::GameEvents::IntGameEventListener, Engine::Component) {
  type.Field("gameEvent", &Tarnwick::SharedData::GameEvents::IntGameEventListener::gameEvent);
  type.Field("response", &Tarnwick::SharedData::GameEvents::IntGameEventListener::response);
}
