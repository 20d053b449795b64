/*
 * Turns the first call into one sideways position tween and one event, with `ejected` as the
 * latch.
 */
#include "game/Game/Elimination/Ejector.h"

#include "engine/core/reflect.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_manager.h"

void Ejector::Eject() {
  if (ejected) return;
  // Set before the event is raised, so a listener that calls Eject again starts no second tween.
  ejected = true;
  Engine::Transform& transform = GetTransform();
  // Fixed once, in world space: from (0, 0, 0) with right (1, 0, 0) and distance 20 the throw ends
  // at (20, 0, 0), however the runner turns meanwhile.
  const Engine::Vector3 target = transform.GetPosition() + transform.Right() * distance;
  Engine::TweenPosition(transform, target, speed / distance).SetEase(easing);
  OnEjected.Raise();
}

ENGINE_REFLECT(Ejector, Engine::Component) {
  type.Field("distance", &Ejector::distance);
  type.Field("speed", &Ejector::speed);
  type.Field("easing", &Ejector::easing);
  type.Field("OnEjected", &Ejector::OnEjected);
  type.Field("ejected", &Ejector::ejected);
  type.Method("Eject", &Ejector::Eject);
}
