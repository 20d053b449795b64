/*
 * Registers the quaternion listener's own fields, the same two that its `GameEvent()` and
 * `Response()` overrides hand to the generic base.
 */
#include "game/SharedData/GameEvents/QuaternionGameEventListener.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(Tarnwick::SharedData::GameEvents::QuaternionGameEventListener, Engine::Component) {
  type.Field("gameEvent", &Tarnwick::SharedData::GameEvents::QuaternionGameEventListener::gameEvent);
  type.Field("response", &Tarnwick::SharedData::GameEvents::QuaternionGameEventListener::response);
}
