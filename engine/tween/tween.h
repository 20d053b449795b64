#pragma once
// Tween: a caller's handle to one tween (or sequence) owned by the world's TweenManager. It is a
// small id, cheap to copy and keep: once the tween is killed or finished the handle reads as not
// alive, and every operation on it does nothing, so callers never need to check first. It names no
// world: it acts on the current one's manager, and does nothing while no world runs.

#include <cstdint>
#include <functional>

#include "engine/math/curve.h"
#include "engine/tween/ease.h"

namespace Engine {

class TweenManager;

class Tween {
 public:
  /// An empty handle; never alive.
  Tween() = default;

  /// Whether the tween is still running (neither killed nor finished).
  bool IsAlive() const;
  /// Stops the tween where it stands; its completion callback is not called.
  void Kill() const;
  /// Jumps to the end value at once and calls the completion callback, as a normal end would.
  void Complete() const;

  // Options, set in the frame the tween is made, before it first advances. Each returns the
  // handle so that calls chain: TweenPosition(t, to, 1).SetEase(Ease::OutQuad).OnComplete(f).
  /// One of the standard easings (Linear by default). Not for sequences.
  Tween SetEase(Ease ease) const;
  /// An easing curve over normalised time: curve(0) = start, curve(1) = the whole way. The tween
  /// still lands exactly on its end value when it finishes. Not for sequences.
  Tween SetEase(AnimationCurve curve) const;
  /// Runs on the unscaled clock (real seconds, ignores the time scale). Inside a sequence the
  /// sequence's clock counts instead.
  Tween SetUnscaled(bool unscaled = true) const;
  /// Called once when the tween finishes or is completed; never when it is killed. The callback
  /// may make, kill or complete tweens.
  Tween OnComplete(std::function<void()> callback) const;

  friend bool operator==(Tween, Tween) = default;

 protected:
  friend class TweenManager;
  Tween(uint32_t slot, uint32_t serial) : slot_(slot), serial_(serial) {}
  /// The current world's manager, or null when no world runs.
  static TweenManager* Manager();

  uint32_t slot_ = 0;
  uint32_t serial_ = 0;  // process-wide unique per tween, 0 for none: old handles never match new tweens
};

}  // namespace Engine
