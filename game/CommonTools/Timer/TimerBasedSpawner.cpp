/*
 * Spawns copies of templates at set moments of a timer's run. Enabling subscribes to the timer,
 * and each tick asks the tracker which pair is due. Disabling unsubscribes, so that the callback,
 * which holds a plain pointer to this component, is not left on the timer.
 */
#include "game/CommonTools/Timer/TimerBasedSpawner.h"

#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace Tarnwick::CommonTools::Timer {

void TimerBasedSpawner::OnEnable() {
  tracker_.Follow(*timer, *this, [this](float elapsed) { OnTimerUpdated(elapsed); });
}

void TimerBasedSpawner::OnDisable() { tracker_.Unfollow(timer.Get()); }

void TimerBasedSpawner::OnTimerUpdated(float elapsed) {
  // At most one pair comes out of a tick: with keys 1, 2 and 5, a tick that moves from 0.9 to 2.3
  // seconds fires index 1, and the pair at 1 is passed over.
  const int fired = tracker_.Next(timeKeyPrefabPairs, elapsed);
  if (fired < 0) return;
  const Engine::Entity& prefab = *timeKeyPrefabPairs[fired].prefab;
  Engine::Transform& parent = *container;
  const Engine::Transform& placement = prefab.GetTransform();
  // Instantiate keeps the template's placement in world space; the copy belongs where the template
  // sits relative to its own parent, now under the container.
  Engine::Transform& copy = GetWorld().Instantiate(prefab, &parent).GetTransform();
  // A template at local (1, 0, 0) puts its copy at (1, 0, 0) under the container, wherever the
  // template's own parent stands.
  copy.SetLocalPosition(placement.GetLocalPosition());
  copy.SetLocalRotation(placement.GetLocalRotation());
}

}  // namespace Tarnwick::CommonTools::Timer

ENGINE_REFLECT_RECORD(Tarnwick::CommonTools::Timer::TimeKeyPrefabPair) {
  using Tarnwick::CommonTools::Timer::TimeKeyPrefabPair;
  type.Field("timeKey", &TimeKeyPrefabPair::timeKey);
  type.Field("prefab", &TimeKeyPrefabPair::prefab);
}

ENGINE_REFLECT(Tarnwick::CommonTools::Timer::TimerBasedSpawner, Engine::Component) {
  using Tarnwick::CommonTools::Timer::TimerBasedSpawner;
  type.Field("timer", &TimerBasedSpawner::timer);
  type.Field("timeKeyPrefabPairs", &TimerBasedSpawner::timeKeyPrefabPairs);
  type.Field("container", &TimerBasedSpawner::container);
}
