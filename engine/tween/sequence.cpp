/*
 * Passes each building step to the current world's TweenManager and returns the same handle, so
 * that calls chain; an empty handle or no current world skips the step.
 */
#include "engine/tween/sequence.h"

#include "engine/tween/tween_manager.h"

namespace Engine {

Sequence Sequence::Append(Tween tween) const {
  if (TweenManager* manager = serial_ ? Manager() : nullptr) manager->Append(*this, tween, false);
  return *this;
}

Sequence Sequence::Join(Tween tween) const {
  if (TweenManager* manager = serial_ ? Manager() : nullptr) manager->Append(*this, tween, true);
  return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
  if (TweenManager* manager = serial_ ? Manager() : nullptr) manager->AppendInterval(*this, seconds);
  return *this;
}

Sequence Sequence::SetUnscaled(bool unscaled) const {
  // The base returns a plain Tween, which would end the chain for Append and Join.
  Tween::SetUnscaled(unscaled);
  return *this;
}

Sequence Sequence::OnComplete(std::function<void()> callback) const {
  Tween::OnComplete(std::move(callback));
  return *this;
}

}  // namespace Engine
