/*
 * Registers the string listener's fields; they sit in the concrete class because the generic base
 * only reaches them through virtual calls.
 */
#include "game/SharedData/GameEvents/StringGameEventListener.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(Tarnwick::SharedData::GameEvents::StringGameEventListener, Engine::Component) {
  type.Field("gameEvent", &Tarnwick::SharedData::GameEvents::StringGameEventListener::gameEvent);
  type.Field("response", &Tarnwick::SharedData::GameEvents::StringGameEventListener::response);
}
