/*
 * Registers the transform listener's fields: the reference it subscribes through and the response
 * that is given the raised pointer, nullptr included.
 */
#include "game/SharedData/GameEvents/TransformGameEventListener.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(Tarnwick::SharedData::GameEvents::TransformGameEventListener, Engine::Component) {
  type.Field("gameEvent", &Tarnwick::SharedData::GameEvents::TransformGameEventListener::gameEvent);
  type.Field("response", &Tarnwick::SharedData::GameEvents::TransformGameEventListener::response);
}
