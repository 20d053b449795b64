/*
 * Registers the entity listener's event and response as level data fields; the relaying is
 * inherited from GameEventListenerOf.
 */
#include "game/SharedData/GameEvents/EntityGameEventListener.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(Tarnwick::SharedData::GameEvents::EntityGameEventListener, Engine::Component) {
  type.Field("gameEvent", &Tarnwick::SharedData::GameEvents::EntityGameEventListener::gameEvent);
  type.Field("response", &Tarnwick::SharedData::GameEvents::EntityGameEventListener::response);
}
