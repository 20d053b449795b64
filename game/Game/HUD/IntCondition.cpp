/*
 * Polls a shared int and calls SetActive only when the target's own flag differs, so frames
 * without a change make no call.
 */
#include "game/Game/HUD/IntCondition.h"

#include "engine/core/reflect.h"

void IntCondition::Update() {
  const bool shown = reference.Value() == targetValue;
  if (target->IsActiveSelf() != shown) target->SetActive(shown);
}

ENGINE_REFLECT(IntCondition, Engine::Component) {
  type.Field("reference", &IntCondition::reference);
  type.Field("targetValue", &IntCondition::targetValue);
  type.Field("target", &IntCondition::target);
}
