/*
 * Lets the first Kill through to the listeners and turns later ones away, using `alive` as the
 * latch.
 */
#include "game/Game/Elimination/Killable.h"

#include "engine/core/reflect.h"

void Killable::Kill() {
  if (!alive) return;
  alive = false;
  OnKilled.Raise();
}

ENGINE_REFLECT(Killable, Engine::Component) {
  type.Field("OnKilled", &Killable::OnKilled);
  // Level data can set this too: a runner that starts with false ignores Kill from the outset.
  type.Field("alive", &Killable::alive);
  type.Method("Kill", &Killable::Kill);
}
