/*
 * Registers the 2-vector listener's fields, which `OnEnable`, `OnDisable` and `OnEventRaised` in
 * the generic base use through the overrides.
 */
#include "game/SharedData/GameEvents/Vector2GameEventListener.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(Tarnwick::SharedData::GameEvents::Vector2GameEventListener, Engine::Component) {
  type.Field("gameEvent", &Tarnwick::SharedData::GameEvents::Vector2GameEventListener::gameEvent);
  type.Field("response", &Tarnwick::SharedData::GameEvents::Vector2GameEventListener::response);
}
