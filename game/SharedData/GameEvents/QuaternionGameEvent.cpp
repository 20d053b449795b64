/*
 * Registers the quaternion event's menu entry and its `Raise`, which comes from GameEventOf and
 * not from the class itself.
 */
#include "game/SharedData/GameEvents/QuaternionGameEvent.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(Tarnwick::SharedData::GameEvents::QuaternionGameEvent, Engine::Asset) {
  type.Method("Raise", &Tarnwick::SharedData::GameEvents::QuaternionGameEvent::Raise);
  type.Menu("Shared Data/Event/Quaternion Game Event", "New Quaternion Game Event", -7697);
}
