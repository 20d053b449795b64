/*
 * Registers the listener's two fields by name for level data; the relaying itself comes from
 * GameEventListenerOf.
 */
#include "game/SharedData/GameEvents/BoolGameEventListener.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(Tarnwick::SharedData::GameEvents::BoolGameEventListener, Engine::Component) {
  type.Field("gameEvent", &Tarnwick::SharedData::GameEvents::BoolGameEventListener::gameEvent);
  type.Field("response", &Tarnwick::SharedData::GameEvents::BoolGameEventListener::response);
}
