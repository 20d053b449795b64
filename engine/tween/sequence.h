#pragma once
// Sequence: a tween made of tweens, run one after another (Append) or together (Join), with pauses
// (AppendInterval). A sequence starts when it is made; its tweens start when its timeline reaches
// them, and each captures its start value then, so that a tween follows on from where the one
// before it left the target.

#include "engine/tween/tween.h"

namespace Engine {

class Sequence : public Tween {
 public:
  Sequence() = default;

  /// Puts `tween` at the end of the timeline. The sequence takes the tween over: it no longer runs
  /// on its own, and killing or completing the sequence kills or completes it. A tween that is not
  /// alive, or already in a sequence, is ignored (logged).
  Sequence Append(Tween tween) const;
  /// Starts `tween` together with the tween appended (or joined) last; at the start with none.
  Sequence Join(Tween tween) const;
  /// Adds a pause of `seconds` at the end of the timeline.
  Sequence AppendInterval(float seconds) const;

  /// As Tween's, returning the sequence so that building it chains on.
  Sequence SetUnscaled(bool unscaled = true) const;
  Sequence OnComplete(std::function<void()> callback) const;
  /// A sequence runs its tweens at their own easings and has none of its own.
  Tween SetEase(Ease) const = delete;
  Tween SetEase(AnimationCurve) const = delete;

 private:
  friend class TweenManager;
  using Tween::Tween;
};

}  // namespace Engine
