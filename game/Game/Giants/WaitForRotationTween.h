#pragma once

#include "engine/core/inspector_event.h"
#include "engine/core/ref.h"
#include "game/Game/Giants/RotationTween.h"
#include "game/PluggableAI/Decision.h"

/// Whether a RotationTween's tween has finished since the state was entered. The flag lives in
/// the asset: every giant waiting through this asset sees any completion of `rotationTween`.
class WaitForRotationTween : public Tarnwick::PluggableAI::Decision {
 public:
  /// The action whose Completed sets the flag; missing is an authoring error.
  Engine::Ref<RotationTween> rotationTween;
  /// Run-time state, not level data: public to be inspected, never reflected.
  bool isTweenCompleted = false;

  /// Clears the flag, so that a completion heard before this entry does not count, and makes sure
  /// that `rotationTween`'s Completed sets it (one listener, added the first time).
  void OnStateEnter(Tarnwick::PluggableAI::AIController& controller) override;
  /// Whether `rotationTween` completed since the last entry. Works with a GiantAIController only.
  bool Decide(Tarnwick::PluggableAI::AIController& controller) override;

 private:
  /// The RotationTween our listener was added to, and the listener, so that a change of
  /// `rotationTween` moves the listener instead of adding a second one.
  Engine::Ref<RotationTween> listenedTo_;
  Engine::ListenerId listener_ = 0;
};
