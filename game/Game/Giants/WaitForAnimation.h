#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/core/ref.h"
#include "game/PluggableAI/Decision.h"

/// Whether a giant has been in its state for longer than an animation clip lasts.
class WaitForAnimation : public Tarnwick::PluggableAI::Decision {
 public:
  /// Only its length is read; missing is an authoring error.
  Engine::Ref<Engine::AnimationClip> animation;

  /// Yes when (frame clock now − the GiantAIController's CurrentStateStartTime) is strictly
  /// greater than the clip's length in seconds.
  bool Decide(Tarnwick::PluggableAI::AIController& controller) override;
};
