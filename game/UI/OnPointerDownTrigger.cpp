/*
 * Polls the pointer in Update until the first press, then sets triggered, which ends the polling.
 */
#include "game/UI/OnPointerDownTrigger.h"

#include "engine/core/reflect.h"
#include "engine/input/input.h"

void OnPointerDownTrigger::Update() {
  if (triggered) return;
  const Engine::PointerState& pointer = Engine::Input::Pointer();
  // wentDown counts too, so a press that is already over still fires.
  if (!pointer.down && !pointer.wentDown) return;
  triggered = true;
  OnPointerDown.Raise();
}

ENGINE_REFLECT(OnPointerDownTrigger, Engine::Component) {
  type.Field("OnPointerDown", &OnPointerDownTrigger::OnPointerDown);
  type.Field("triggered", &OnPointerDownTrigger::triggered);
}
