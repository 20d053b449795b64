/*
 * Turns each call on a handle into one on the current world's TweenManager, which finds the tween
 * by slot and serial and ignores a handle that no longer matches. The methods are const because
 * they change the manager's record, not the handle.
 */
#include "engine/tween/tween.h"

#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"

namespace Engine {

TweenManager* Tween::Manager() {
  World* world = World::TryCurrent();
  return world ? &world->GetService<TweenManager>() : nullptr;
}

bool Tween::IsAlive() const {
  // The serial is tested first, so an empty handle never looks up the world.
  const TweenManager* manager = serial_ ? Manager() : nullptr;
  return manager && manager->IsAlive(*this);
}

void Tween::Kill() const {
  if (TweenManager* manager = serial_ ? Manager() : nullptr) manager->Kill(*this);
}

void Tween::Complete() const {
  if (TweenManager* manager = serial_ ? Manager() : nullptr) manager->Complete(*this);
}

Tween Tween::SetEase(Ease ease) const {
  if (TweenManager* manager = serial_ ? Manager() : nullptr) manager->SetEase(*this, ease);
  return *this;
}

Tween Tween::SetEase(AnimationCurve curve) const {
  if (TweenManager* manager = serial_ ? Manager() : nullptr) manager->SetEase(*this, std::move(curve));
  return *this;
}

Tween Tween::SetUnscaled(bool unscaled) const {
  if (TweenManager* manager = serial_ ? Manager() : nullptr) manager->SetUnscaled(*this, unscaled);
  return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
  // Without a manager the callback is simply destroyed, never called.
  if (TweenManager* manager = serial_ ? Manager() : nullptr) manager->SetOnComplete(*this, std::move(callback));
  return *this;
}

}  // namespace Engine
